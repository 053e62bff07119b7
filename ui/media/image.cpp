/*
 * Shows one picture at a time, fetched by address directly or through a shared cache, or taken
 * from a local source. setSource drops the running load and resets the state; loaded later records
 * the result and sends the events. showing decides what measure and paintContent use, so size and
 * drawing follow the same choice.
 */
#include "ui/media/image.h"

#include "runtime/deferred_calls.h"

#include <QPainter>

namespace ui {

Image::Image(QWidget* parent)
    : Component(parent) {}

Image::~Image() {
    cancelLoad();
}

void Image::cancelLoad() {
    if (m_ticket && m_cache)
        m_cache->cancel(m_ticket);
    // Reset even when the cache is gone, since isLoading reads a nonzero ticket as a running load.
    m_ticket = 0;
    m_fetch.reset();
}

bool Image::isLoading() const {
    return m_ticket != 0 || m_fetch;
}

void Image::setSource(const QString& url) {
    // The same address is not loaded again, even after a failure. A local picture leaves m_url
    // empty, so the second test is what lets an empty address clear it.
    if (url == m_url && m_local.isNull())
        return;
    cancelLoad();
    m_url = url;
    m_local = {};
    m_failed = false;
    if (url.isEmpty()) {
        m_picture = {};
        showContent();
        return;
    }
    if (m_clearOnLoad)
        m_picture = {};
    const QUrl address(url);
    if (m_cache && ImageFetch::isFetchable(address)) {
        if (const auto hit = m_cache->cached(address)) {
            m_picture = *hit;
            showContent();
            // Listeners hear of a cache hit through a later call, by which time another source may
            // be set; the address check then drops the event.
            runtime::callLater(this, [this, url] {
                if (url == m_url)
                    dispatchEvent(std::make_shared<runtime::Event>(COMPLETE));
            });
            return;
        }
        m_ticket = m_cache->load(address, [this](const ImageFetchResult& r) {
            m_ticket = 0;
            loaded(r);
        });
    } else {
        m_fetch = std::make_unique<ImageFetch>(address, [this](const ImageFetchResult& r) {
            // The fetch goes away after its delivery; this runs inside it.
            std::unique_ptr<ImageFetch> done = std::move(m_fetch);
            // The local pointer keeps the fetch alive even if a listener sets a new source or
            // deletes the image meanwhile.
            loaded(r);
            done.release()->deleteLater();
        });
    }
    showContent();
}

void Image::setSource(const ImageSource& source) {
    cancelLoad();
    m_url.clear();
    m_failed = false;
    m_picture = {};
    m_local = source;
    showContent();
}

void Image::loaded(const ImageFetchResult& result) {
    // A status listener may delete the image, so members are touched again only if this pointer
    // still holds.
    QPointer<Image> self(this);
    if (result.httpStatus > 0)
        dispatchEvent(std::make_shared<HttpStatusEvent>(result.httpStatus));
    if (!self)
        return;
    if (result.ok()) {
        m_picture = result.image;
        showContent();
        dispatchEvent(std::make_shared<runtime::Event>(COMPLETE));
        return;
    }
    // Without clearOnLoad an earlier picture may still be here, and it would hide the placeholder.
    m_picture = {};
    m_failed = true;
    showContent();
    dispatchEvent(std::make_shared<ImageErrorEvent>(
        result.error == ImageFetchResult::Error::Security ? ImageErrorEvent::SECURITY_ERROR
                                                          : ImageErrorEvent::IO_ERROR,
        result.message));
}

void Image::setPlaceholder(const ImageSource& placeholder) {
    m_placeholder = placeholder;
    showContent();
}

void Image::setContentLoader(ContentCache* cache) {
    m_cache = cache;
}

void Image::setSmooth(bool smooth) {
    m_smooth = smooth;
    invalidateDisplay();
}

void Image::setScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    invalidateDisplay();
}

Image::Showing Image::showing() const {
    if (!m_local.isNull())
        return Showing::LocalPicture;
    if (!m_picture.isNull())
        return Showing::Picture;
    // Checked after the picture, so with clearOnLoad off the old picture stays up during a load.
    // An empty address neither loads nor fails and shows nothing.
    if (!m_placeholder.isNull() && (m_failed || isLoading()))
        return Showing::Placeholder;
    return Showing::Nothing;
}

void Image::showContent() {
    // Other content can have another natural size, so the layout must measure again as well as
    // repaint.
    invalidateSize();
    invalidateDisplay();
}

void Image::measure() {
    switch (showing()) {
    case Showing::Picture:
        setMeasuredSize(m_picture.width(), m_picture.height());
        break;
    case Showing::LocalPicture:
        setMeasuredSize(m_local.naturalSize().width(), m_local.naturalSize().height());
        break;
    case Showing::Placeholder:
        setMeasuredSize(m_placeholder.naturalSize().width(), m_placeholder.naturalSize().height());
        break;
    case Showing::Nothing:
        setMeasuredSize(0, 0);
        break;
    }
}

namespace {

// For a 200 by 100 picture in a 100 by 100 box, Letterbox gives 100 by 50 starting 25 down; the
// expanding case gives 200 by 100 starting 50 left of the box, and paintContent clips the
// overhang. An empty size has no proportions to keep and takes the whole box.
QRectF fitted(QSizeF natural, const QRectF& box, Image::ScaleMode mode) {
    if (mode == Image::ScaleMode::Stretch || natural.isEmpty())
        return box;
    const QSizeF scaled = natural.scaled(box.size(), mode == Image::ScaleMode::Letterbox
                                                         ? Qt::KeepAspectRatio
                                                         : Qt::KeepAspectRatioByExpanding);
    return QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                  scaled.width(), scaled.height());
}

} // namespace

Component::PlainPainting Image::plainPainting() const {
    // A subclass with its own meta object may paint differently, so it does not count as plain.
    return metaObject() == &staticMetaObject ? PlainPainting::Content : PlainPainting::None;
}

void Image::paintEvent(QPaintEvent*) {
    if (showing() == Showing::Nothing)
        return;
    QPainter painter(this);
    paintContent(painter);
}

void Image::paintContent(QPainter& painter) {
    const Showing what = showing();
    if (what == Showing::Nothing)
        return;
    painter.setOpacity(effectiveAlpha());
    // Within what already clips it when an ancestor paints it.
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    const QRectF box(rect());
    if (what == Showing::Picture) {
        painter.drawImage(fitted(m_picture.size(), box, m_scaleMode), m_picture);
        return;
    }
    const ImageSource& source = what == Showing::LocalPicture ? m_local : m_placeholder;
    source.paint(painter, fitted(source.naturalSize(), box, m_scaleMode), m_smooth);
}

} // namespace ui
