#pragma once
// The program's own answers: Qt's widget dialogs (never the desktop's native
// ones, so every platform looks and behaves the same).

#include "platform/gui/interaction.h"

namespace gui {

class DialogResponder : public Responder {
public:
    Answer message(const Request& request) override;
    std::optional<QString> input(const Request& request) override;
    std::optional<FileChoice> openFile(const Request& request) override;
    std::optional<FileChoice> saveFile(const Request& request) override;
    std::optional<QString> folder(const Request& request) override;
    std::optional<QColor> color(const Request& request) override;
    std::optional<QFont> font(const Request& request) override;
    bool print(const Request& request, QPrinter& printer) override;
    int modal(const Request& request, Form& form) override;
    bool openUrl(const Request& request) override;
};

} // namespace gui
