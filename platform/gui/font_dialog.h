#pragma once
// The font dialog component of a form: it holds a font, which is the setting,
// and runs the font dialog (through Interaction, so tests answer it) on it.

#include "platform/gui/interaction.h"

#include <QFont>
#include <QString>

namespace gui {

class FontDialog {
public:
    const QFont& font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }

    // Shows the dialog on the held font; when the person confirms, the chosen
    // font is held and true is returned. A cancelled dialog changes nothing.
    bool execute(const QString& title = {})
    {
        const std::optional<QFont> chosen = Interaction::chooseFont(m_font, title);
        if (!chosen)
            return false;
        m_font = *chosen;
        return true;
    }

private:
    QFont m_font;
};

} // namespace gui
