// Menus as the forms' platform draws them: an entry that can be checked
// shows nothing beside it until it is checked, then its check mark.
#pragma once

#include <QProxyStyle>

namespace platform {

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace platform
