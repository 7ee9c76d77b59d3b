#include "platform/gui/free_after_delivery.h"

#include <QWidget>

namespace gui {

void freeAfterDelivery(QWidget* widget)
{
    if (!widget)
        return;
    // Hidden first, so that the focus moves on as from any widget hidden;
    // disabled, it takes no more input: a release or a move still on its
    // way to the widget that had the press finds it deaf.
    widget->hide();
    widget->setEnabled(false);
    if (widget->parentWidget())
        widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace gui
