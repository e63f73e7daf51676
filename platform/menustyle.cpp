#include "menustyle.h"

#include <QMenu>
#include <QStyleOption>

namespace platform {

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    // The box of an unchecked menu entry is left out.
    if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu *>(widget) && !(option->state & State_On))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace platform
