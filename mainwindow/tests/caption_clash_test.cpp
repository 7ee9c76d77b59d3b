// Commands shown side by side read differently in every language: on each
// tool bar, in each menu, in each row of buttons and options (a box layout,
// a grid's row, the buttons a widget places by hand) and on each page
// control of the main window and of every dialog, no two captions read the
// same, so a person never has to guess which of two "Delete" buttons
// empties the whole list.

#include "languages/select_language.h"
#include "platform/gui/long_page_control.h"
#include "program_dialogs.h"
#include "program_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolButton>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using mwtest::StartedProgramTest;

// The caption as a person reads it: without the mnemonic's '&', without the
// dots that announce a dialog, whatever the case.
QString readAs(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QChar(0x2026)))
        out.chop(1);
    return out.trimmed().toCaseFolded();
}

QString nameOf(const QObject* o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

class Clashes {
public:
    explicit Clashes(QString language)
        : m_language(std::move(language))
    {
    }

    std::vector<std::string> found;

    // The captions one group shows together, each with what shows it.
    void group(const QString& where, const std::vector<std::pair<QString, QString>>& captions)
    {
        std::map<QString, QString> seen;
        for (const auto& [owner, text] : captions) {
            const QString key = readAs(text);
            if (key.isEmpty())
                continue;
            const auto [it, fresh] = seen.emplace(key, owner + QStringLiteral(" \"") + text + QLatin1Char('"'));
            if (!fresh)
                found.push_back((m_language + QStringLiteral(" / ") + where + QStringLiteral(": ") + it->second +
                                 QStringLiteral(" and ") + owner + QStringLiteral(" \"") + text +
                                 QStringLiteral("\" read the same"))
                                    .toStdString());
        }
    }

    void menu(const QWidget* owner, const QList<QAction*>& actions)
    {
        std::vector<std::pair<QString, QString>> captions;
        for (const QAction* a : actions)
            if (a->isVisible() && !a->isSeparator())
                captions.emplace_back(nameOf(a->menu() ? static_cast<const QObject*>(a->menu()) : a), a->text());
        group(nameOf(owner), captions);
    }

    // A button or option box whose caption a person reads, or null.
    static const QAbstractButton* captioned(const QObject* o)
    {
        const auto* button = qobject_cast<const QAbstractButton*>(o);
        if (!button || button->isHidden())
            return nullptr;
        if (auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return nullptr;
        return button;
    }

    // The buttons and option boxes a layout shows side by side: a whole box
    // layout or tool bar, a grid's row (a column of boxes each beside its
    // own row's label tells them apart by the label).
    void laidOut(const QString& window, const QLayout* layout, std::set<const QWidget*>& seen)
    {
        const auto* grid = qobject_cast<const QGridLayout*>(layout);
        std::map<int, std::vector<std::pair<QString, QString>>> rows;
        for (int i = 0; i < layout->count(); ++i) {
            const QWidget* w = layout->itemAt(i)->widget();
            if (!w)
                continue;
            seen.insert(w);
            const QAbstractButton* button = captioned(w);
            if (!button)
                continue;
            int row = 0;
            if (grid) {
                int column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            }
            rows[row].emplace_back(nameOf(button), button->text());
        }
        const QString owner = layout->parentWidget() ? nameOf(layout->parentWidget()) : nameOf(layout);
        for (const auto& [row, captions] : rows)
            group(window + QStringLiteral(" / ") + owner, captions);
    }

    // The buttons and option boxes a widget holds outside any layout.
    void placed(const QString& window, const QWidget* holder, const std::set<const QWidget*>& seen)
    {
        std::vector<std::pair<QString, QString>> captions;
        for (const QObject* child : holder->children())
            if (const QAbstractButton* button = captioned(child); button && !seen.count(button))
                captions.emplace_back(nameOf(button), button->text());
        group(window + QStringLiteral(" / ") + nameOf(holder), captions);
    }

    template <typename Bar>
    void tabs(const QString& window, const Bar* bar)
    {
        std::vector<std::pair<QString, QString>> captions;
        for (int i = 0; i < bar->count(); ++i) {
            if constexpr (std::is_same_v<Bar, QTabBar>)
                if (!bar->isTabVisible(i))
                    continue;
            captions.emplace_back(QStringLiteral("tab %1").arg(i), bar->tabText(i));
        }
        const QString owner = bar->parentWidget() ? nameOf(bar->parentWidget()) : nameOf(bar);
        group(window + QStringLiteral(" / ") + owner, captions);
    }

    void window(QWidget* top, const QString& name)
    {
        std::set<const QWidget*> seen;
        QList<QLayout*> layouts = top->findChildren<QLayout*>();
        if (top->layout() && !layouts.contains(top->layout()))
            layouts.prepend(top->layout());
        for (const QLayout* layout : layouts)
            laidOut(name, layout, seen);
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all.prepend(top);
        for (QWidget* w : all) {
            if (auto* bar = qobject_cast<QTabBar*>(w))
                tabs(name, bar);
            else if (auto* bar = qobject_cast<gui::LongTabBar*>(w))
                tabs(name, bar);
            else if (auto* bar = qobject_cast<QMenuBar*>(w))
                menu(bar, bar->actions());
            else if (!qobject_cast<QMenu*>(w))
                placed(name, w, seen);
        }
    }

private:
    QString m_language;
};

TEST_F(StartedProgramTest, CaptionsShownTogetherDifferInEveryLanguage)
{
    std::vector<std::string> clashes;
    const int languages = f2D->cbLanguage->count();
    ASSERT_EQ(languages, 30);
    for (int item = 0; item < languages; ++item) {
        static_cast<QComboBox*>(f2D->cbLanguage)->setCurrentIndex(item);
        const QString language = f2D->cbLanguage->itemText(item);
        ASSERT_EQ(f2D->LanguageName, language);
        Clashes check(language);
        check.window(f2D, QStringLiteral("f2D"));
        for (const auto& [name, dialog] : mwtest::programDialogs())
            if (dialog)
                check.window(dialog, QString::fromLatin1(name));
        // Every menu, popup menus without a parent included.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* m = qobject_cast<QMenu*>(w))
                check.menu(m, m->actions());
        clashes.insert(clashes.end(), check.found.begin(), check.found.end());
    }
    SelectLanguage("English");
    std::string report;
    for (const std::string& line : clashes)
        report += line + "\n";
    EXPECT_TRUE(clashes.empty()) << clashes.size() << " pairs of captions read the same:\n" << report;
    closeQuietly();
}

} // namespace
