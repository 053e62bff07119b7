#pragma once

#include <QByteArray>
#include <QSize>

namespace ui {

// The size of the picture Qt's reader builds for the first image of `bytes` in `format` (the
// reader's format name), where it is not the size the reader declares (`declared`): a GIF is
// drawn on its logical screen, however small its first frame; an icon file's picture is as
// large as the PNG or bitmap it holds says, whatever its directory says. For every other format
// the declared size is the picture's. An invalid size: the header is cut short.
QSize decodedCanvasSize(const QByteArray& bytes, const QByteArray& format, QSize declared);

} // namespace ui
