#pragma once
// Answers whatever a routine asks while no person is there to: a routine
// only tried out, or the session's end taking what an editor holds. Every
// message is taken as read and noted, every question left as its Escape
// leaves it (Cancel, which never throws anything away), every dialog and
// form left. Installed for as long as it lives.

#include "platform/gui/interaction.h"

#include <QStringList>

class NobodyAnswers : public gui::Responder {
public:
    NobodyAnswers() : m_previous(gui::Interaction::setResponder(this)) {}
    ~NobodyAnswers() override { gui::Interaction::setResponder(m_previous); }
    NobodyAnswers(const NobodyAnswers&) = delete;
    NobodyAnswers& operator=(const NobodyAnswers&) = delete;

    // What was said or asked meanwhile, in order.
    const QStringList& said() const { return m_said; }

    gui::Answer message(const gui::Request& r) override
    {
        m_said << r.text;
        return r.kind == gui::RequestKind::Question ? gui::Answer::Cancel : gui::Answer::Ok;
    }
    std::optional<QString> input(const gui::Request&) override { return std::nullopt; }
    std::optional<gui::FileChoice> openFile(const gui::Request&) override { return std::nullopt; }
    std::optional<gui::FileChoice> saveFile(const gui::Request&) override { return std::nullopt; }
    std::optional<QString> folder(const gui::Request&) override { return std::nullopt; }
    std::optional<QColor> color(const gui::Request&) override { return std::nullopt; }
    std::optional<QFont> font(const gui::Request&) override { return std::nullopt; }
    bool print(const gui::Request&, QPrinter&) override { return false; }
    int modal(const gui::Request&, gui::Form&) override { return 2; } // Cancel
    bool openUrl(const gui::Request&) override { return false; }

private:
    gui::Responder* m_previous;
    QStringList m_said;
};
