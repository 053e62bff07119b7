#pragma once

#include "ui/core/component.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/image_source.h"
#include "ui/media/content_cache.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace ui {

// "httpStatus": the HTTP status of a picture's answer (before "complete" or "ioError").
class HttpStatusEvent : public runtime::Event {
public:
    inline static const QString HTTP_STATUS = QStringLiteral("httpStatus");
    explicit HttpStatusEvent(int status)
        : runtime::Event(HTTP_STATUS)
        , m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

// "ioError" / "securityError": a picture could not be loaded.
class ImageErrorEvent : public runtime::Event {
public:
    inline static const QString IO_ERROR = QStringLiteral("ioError");
    inline static const QString SECURITY_ERROR = QStringLiteral("securityError");
    ImageErrorEvent(QString type, QString text)
        : runtime::Event(std::move(type))
        , m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A picture from a web address (http or https only) or from the application's pictures. A
// newer source replaces the older one at once: the older load is cancelled and never shows.
// While a picture loads, the image keeps what it showed (unless clearOnLoad) or shows its
// placeholder; a picture that fails shows the placeholder. With a content loader (a shared
// ContentCache) a picture the cache holds shows at once and one address is fetched once.
// Without a size of its own it takes the picture's size.
//
// Events: "httpStatus", then "complete" or "ioError" / "securityError".
class Image : public Component {
    Q_OBJECT
public:
    inline static const QString COMPLETE = QStringLiteral("complete");

    using ScaleMode = BitmapImage::ScaleMode;

    explicit Image(QWidget* parent = nullptr);
    ~Image() override;

    // A web address; the empty text shows nothing (not even the placeholder).
    void setSource(const QString& url);
    // One of the application's pictures, shown at once.
    void setSource(const ImageSource& source);
    QString sourceUrl() const { return m_url; }

    ImageSource placeholder() const { return m_placeholder; }
    void setPlaceholder(const ImageSource& placeholder);
    bool clearOnLoad() const { return m_clearOnLoad; }
    void setClearOnLoad(bool clear) { m_clearOnLoad = clear; }
    ContentCache* contentLoader() const { return m_cache; }
    void setContentLoader(ContentCache* cache);

    bool smooth() const { return m_smooth; }
    void setSmooth(bool smooth);
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode);

    // What is shown: a loaded picture, an application picture, the placeholder, or nothing.
    enum class Showing { Nothing, Picture, LocalPicture, Placeholder };
    Showing showing() const;
    const QImage& picture() const { return m_picture; }
    bool isLoading() const;

    PlainPainting plainPainting() const override;
    void paintContent(QPainter& painter) override;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void cancelLoad();
    void loaded(const ImageFetchResult& result);
    void showContent();

    QString m_url;
    QImage m_picture;
    ImageSource m_local;
    ImageSource m_placeholder;
    bool m_failed = false;
    bool m_clearOnLoad = true;
    bool m_smooth = false;
    ScaleMode m_scaleMode = ScaleMode::Stretch;
    QPointer<ContentCache> m_cache;
    ContentCache::Ticket m_ticket = 0;
    std::unique_ptr<ImageFetch> m_fetch;
};

} // namespace ui
