#include "comps/MobileAlert.h"

#include "ui/media/image.h"
#include "ui/text/label.h"
#include "ui/text/text_area.h"

using namespace Qt::StringLiterals;
using namespace ui;

namespace comps {

MobileAlert::MobileAlert() {
    setId(u"MobileAlert"_s);
    setWidth(295);
    setHeight(187);
    addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE, this,
                     [this](runtime::Event&) { showTexts(); });
}

void MobileAlert::createChildren() {
    auto* closeImage = new Image;
    closeImage->setId(u"closeImage"_s);
    closeImage->setX(78);
    closeImage->setY(133);
    closeImage->setSource(ImageSource::bitmap(u"assets/Button.png"_s));
    closeImage->addEventListener(event::kClick, this,
                                 [this](runtime::Event&) { close(false, {}); });
    addElement(closeImage);

    m_title = new Label;
    m_title->setId(u"_MobileAlert_Label1"_s);
    m_title->setX(52);
    m_title->setY(25);
    m_title->setWidth(152);
    m_title->setHeight(31);
    m_title->setStyle(u"color"_s, 0xFFFFFF);
    m_title->setStyle(u"fontSize"_s, 16);
    addElement(m_title);

    m_content = new TextArea;
    m_content->setId(u"_MobileAlert_TextArea1"_s);
    m_content->setX(7);
    m_content->setY(58);
    m_content->setWidth(275);
    m_content->setHeight(61);
    m_content->setEditable(false);
    m_content->setStyle(u"borderVisible"_s, false);
    m_content->setStyle(u"fontSize"_s, 20);
    m_content->setStyle(u"contentBackgroundAlpha"_s, 0);
    m_content->setStyle(u"color"_s, 0xFFFFFF);
    addElement(m_content);
    showTexts();
}

void MobileAlert::showTexts() {
    if (m_title)
        m_title->setText(title.get());
    if (m_content)
        m_content->setText(content.get());
}

} // namespace comps
