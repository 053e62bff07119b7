/*
 * Resolves an image source, either a vector graphic class or a bitmap path, to a size and to
 * drawing calls. Copies of a source share one data block, so a graphic instance made on first use
 * serves them all. Bitmaps keep only their path and get their pixels through Qt's pixmap cache.
 */
#include "ui/graphics/image_source.h"

#include <QPainter>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

namespace ui {

ImageSource ImageSource::bitmap(const QString& path) {
    ImageSource s;
    if (path.isEmpty())
        return s;
    s.m_data = std::make_shared<Data>();
    s.m_data->path = path;
    return s;
}

std::unique_ptr<VectorGraphic> ImageSource::createGraphic() const {
    return isGraphic() ? m_data->factory() : nullptr;
}

const VectorGraphic* ImageSource::sharedGraphic() const {
    if (!isGraphic())
        return nullptr;
    if (!m_data->instance)
        m_data->instance = m_data->factory();
    return m_data->instance.get();
}

QPixmap ImageSource::pixmap() const {
    if (!isBitmap())
        return {};
    // Application pictures live in the resources under their path.
    const QString file = m_data->path.startsWith(u':') ? m_data->path : u":/"_s + m_data->path;
    QPixmap pixmap;
    // The cache may drop entries, so a miss loads the file again. Failed loads are not cached and
    // are tried anew on each call.
    if (!QPixmapCache::find(file, &pixmap)) {
        pixmap.load(file);
        if (!pixmap.isNull())
            QPixmapCache::insert(file, pixmap);
    }
    return pixmap;
}

QSizeF ImageSource::naturalSize() const {
    if (const VectorGraphic* g = sharedGraphic())
        return g->naturalSize();
    const QPixmap p = pixmap();
    // The size is in logical pixels: a picture 200 pixels wide with a device pixel ratio of 2
    // reports 100.
    return p.isNull() ? QSizeF() : QSizeF(p.size()) / p.devicePixelRatio();
}

void ImageSource::paint(QPainter& painter, const QRectF& target, bool smooth) const {
    if (target.isEmpty())
        return;
    if (const VectorGraphic* g = sharedGraphic()) {
        g->paint(painter, target);
        return;
    }
    const QPixmap p = pixmap();
    if (p.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawPixmap(target, p, QRectF(p.rect()));
    painter.restore();
}

bool ImageSource::operator==(const ImageSource& other) const {
    if (m_data == other.m_data)
        return true;
    if (!m_data || !other.m_data)
        return false;
    if (isGraphic() != other.isGraphic())
        return false;
    // Graphics compare by class, so sources made separately for the same class are equal although
    // each has its own instance.
    return isGraphic() ? m_data->type == other.m_data->type : m_data->path == other.m_data->path;
}

} // namespace ui
