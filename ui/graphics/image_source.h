#pragma once

#include "ui/graphics/vector_graphic.h"

#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <typeindex>

namespace ui {

// What an image element, a button's icon or a list item shows: the class of a vector graphic
// (the screens use the class itself as the value), or a bitmap of the application's pictures
// named by its path ("assets/menu/icon_fav.png", read from the application's resources).
// Two sources are equal when they name the same class or the same path.
class ImageSource {
public:
    ImageSource() = default;

    template <class G>
    static ImageSource graphic() {
        ImageSource s;
        s.m_data = std::make_shared<Data>();
        s.m_data->type = std::type_index(typeid(G));
        s.m_data->factory = [] { return std::unique_ptr<VectorGraphic>(new G); };
        return s;
    }
    static ImageSource bitmap(const QString& path);

    bool isNull() const { return !m_data; }
    bool isGraphic() const { return m_data && m_data->factory; }
    bool isBitmap() const { return m_data && !m_data->factory; }
    QString path() const { return m_data ? m_data->path : QString(); }
    // True when the source is the graphic class G.
    template <class G>
    bool is() const {
        return isGraphic() && m_data->type == std::type_index(typeid(G));
    }

    // A new instance of the graphic class; null for bitmaps.
    std::unique_ptr<VectorGraphic> createGraphic() const;
    // The picture of a bitmap source; null when it does not exist.
    QPixmap pixmap() const;
    QSizeF naturalSize() const;
    // Draws the source scaled into `target`; `smooth` filters scaled bitmaps.
    void paint(QPainter& painter, const QRectF& target, bool smooth = true) const;

    bool operator==(const ImageSource& other) const;

private:
    struct Data {
        std::type_index type = std::type_index(typeid(void));
        std::function<std::unique_ptr<VectorGraphic>()> factory;
        QString path;
        // One shared instance draws every use of the class.
        mutable std::unique_ptr<VectorGraphic> instance;
    };
    const VectorGraphic* sharedGraphic() const;

    std::shared_ptr<Data> m_data;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::ImageSource)
