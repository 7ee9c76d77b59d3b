// Every language readable at 1600 x 1000: the main window after a run, every
// page of it and every dialog the program makes, walked once per language.
// No caption, button text, column title, tab or status panel is wider than
// the control that shows it, no tool button hides behind the tool bar's
// overflow arrow, and every character of every text has a glyph in the
// font that draws it or in one the font falls back to (the machine's
// fontconfig fonts, which the install script provides).

#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/side_splitter.h"
#include "mainwindow/stock_grid_records.h"
#include "languages/select_language.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/long_page_control.h"
#include "program_dialogs.h"
#include "program_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using mwtest::StartedProgramTest;

// The text as drawn: a single '&' marks a mnemonic and takes no room.
QString drawnText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            out += text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

// What one walk found wrong, each line naming the language, the window, the
// control and the text.
class Walk {
public:
    explicit Walk(QString language)
        : m_language(std::move(language))
    {
    }

    std::vector<std::string> misfits;
    std::vector<std::string> undrawable;

    // The widget and everything shown inside it; then, for each page
    // control shown there, each of its pages in turn.
    void window(QWidget* top, const QString& name)
    {
        m_window = name;
        visitShown(top);
        for (QTabWidget* pages : top->findChildren<QTabWidget*>())
            visitPages(pages);
        for (gui::LongPageControl* pages : top->findChildren<gui::LongPageControl*>())
            visitPages(pages);
        // Whatever is not shown still has to be drawable when it is, and a
        // grid's titles fit their columns wherever the grid stands.
        for (QWidget* w : top->findChildren<QWidget*>()) {
            drawable(w);
            if (auto* grid = qobject_cast<gui::DataGrid*>(w); grid && !grid->isVisible())
                titlesFit(grid);
        }
        drawable(top);
    }

private:
    template <typename Pages>
    void visitPages(Pages* pages)
    {
        if (!pages->isVisible())
            return;
        const int was = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == was)
                continue;
            setPage(pages, i);
            visitShown(pages->widget(i));
        }
        setPage(pages, was);
    }

    template <typename Pages>
    static void setPage(Pages* pages, int index)
    {
        const QSignalBlocker quiet(pages); // the window's handlers stay out of it
        pages->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    std::string where(QWidget* w, const QString& text) const
    {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                        : w->objectName();
        return (m_language + QStringLiteral(" / ") + m_window + QStringLiteral(" / ") + name + QStringLiteral(": \"") +
                text + QStringLiteral("\""))
            .toStdString();
    }

    void tooWide(QWidget* w, const QString& text, int need, int room)
    {
        if (need > room)
            misfits.push_back(where(w, text) + " needs " + std::to_string(need) + " px, has " + std::to_string(room));
    }

    void visitShown(QWidget* root)
    {
        if (!root || !root->isVisible())
            return;
        fits(root);
        for (QWidget* w : root->findChildren<QWidget*>())
            if (w->isVisible())
                fits(w);
    }

    void fits(QWidget* w)
    {
        if (auto* grid = qobject_cast<gui::DataGrid*>(w))
            return gridFits(grid);
        if (auto* bar = qobject_cast<QToolBar*>(w))
            return toolBarFits(bar);
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            return menuBarFits(bar);
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            return tabsFit(tabs);
        if (auto* tabs = qobject_cast<gui::LongTabBar*>(w))
            return tabsFit(tabs);
        if (auto* box = qobject_cast<QGroupBox*>(w))
            return groupFits(box);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return comboFits(combo);
        if (auto* button = qobject_cast<QPushButton*>(w))
            return pushButtonFits(button);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Check and radio boxes and tool buttons ask for no more room
            // than their box, icon and text.
            if (button->text().isEmpty())
                return;
            if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            return tooWide(w, button->text(), button->sizeHint().width(), button->width());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
                return;
            tooWide(w, label->text(), label->sizeHint().width(), label->width());
        }
    }

    void pushButtonFits(QPushButton* button)
    {
        const QString text = drawnText(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // The frame and margins alone: a button's text adds its advance to them.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int chrome =
            button->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(icon, button->fontMetrics().height()),
                                              button)
                .width();
        tooWide(button, text, chrome + button->fontMetrics().horizontalAdvance(text), button->width());
    }

    void comboFits(QComboBox* combo)
    {
        if (combo->isEditable() || combo->currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        tooWide(combo, combo->currentText(), combo->fontMetrics().horizontalAdvance(combo->currentText()),
                field.width());
    }

    void groupFits(QGroupBox* box)
    {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        option.textAlignment = box->alignment();
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        tooWide(box, box->title(), label.right() + 1, box->width());
    }

    template <typename Bar>
    void tabsFit(Bar* tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            if constexpr (std::is_same_v<Bar, QTabBar>)
                if (!tabs->isTabVisible(i))
                    continue;
            const QString text = drawnText(tabs->tabText(i));
            const QRect rect = tabs->tabRect(i);
            const int need = tabs->fontMetrics().horizontalAdvance(text);
            // A tab cut short; one past the bar's end is reached with the
            // bar's scroll arrows.
            tooWide(tabs, text, need, rect.width());
        }
    }

    void toolBarFits(QToolBar* bar)
    {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            QWidget* shown = bar->widgetForAction(action);
            if (shown && !shown->isVisible()) {
                QString text = action->text();
                if (auto* button = qobject_cast<QAbstractButton*>(shown); button && text.isEmpty())
                    text = button->text();
                misfits.push_back(where(bar, text) + " hides behind the tool bar's overflow arrow");
            }
        }
    }

    void menuBarFits(QMenuBar* bar)
    {
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            const QRect rect = bar->actionGeometry(action);
            if (rect.isEmpty() || rect.right() >= bar->width())
                misfits.push_back(where(bar, action->text()) + " hides behind the menu bar's overflow arrow");
        }
    }

    void gridFits(gui::DataGrid* grid)
    {
        titlesFit(grid);
        // A dialog opens wide enough to show all its grid's columns.
        if (m_window != QStringLiteral("f2D") && grid->columnsWidth() > grid->viewport()->width())
            misfits.push_back(where(grid, QStringLiteral("columns")) + " need " +
                              std::to_string(grid->columnsWidth()) + " px, the grid shows " +
                              std::to_string(grid->viewport()->width()));
    }

    void titlesFit(gui::DataGrid* grid)
    {
        if (grid->wordWrap())
            return;
        const QFontMetrics metrics(grid->font());
        std::set<std::pair<int, int>> seen;
        for (int row = 0; row < grid->fixedRows(); ++row) {
            for (int col = 0; col < grid->colCount(); ++col) {
                if (!grid->isColVisible(col) || grid->colWidth(col) <= 0)
                    continue;
                const gui::GridRect area = grid->mergedArea(col, row);
                if (!seen.insert({area.left, area.top}).second)
                    continue;
                const QString text = grid->cellText(area.left, area.top);
                if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                    continue;
                const QRect rect = grid->cellRect(area.left, area.top);
                const int need = QFontMetrics(grid->cellFont(area.left, area.top)).horizontalAdvance(text);
                // The painter leaves two pixels either side of the text.
                tooWide(grid, text, need, rect.width() - 4);
            }
        }
    }

    // Every glyph of the text, after the font's fallbacks, is a real one.
    void drawableText(QWidget* w, const QFont& font, const QString& text)
    {
        QString plain = drawnText(text);
        plain.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (plain.trimmed().isEmpty())
            return;
        const QString key = font.key() + QLatin1Char('|') + plain;
        if (!m_drawn.insert(key).second)
            return;
        QTextLayout layout(plain, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0u)) {
                undrawable.push_back(where(w, text) + " has characters " + run.rawFont().familyName().toStdString() +
                                     " cannot draw");
                return;
            }
        }
    }

    void drawable(QWidget* w)
    {
        const QFont& font = w->font();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            drawableText(w, font, button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText)
            drawableText(w, font, label->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            drawableText(w, font, box->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                drawableText(w, font, tabs->tabText(i));
        } else if (auto* tabs = qobject_cast<gui::LongTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                drawableText(w, font, tabs->tabText(i));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                drawableText(w, font, combo->itemText(i));
        } else if (auto* grid = qobject_cast<gui::DataGrid*>(w)) {
            for (int row = 0; row < grid->fixedRows(); ++row)
                for (int col = 0; col < grid->colCount(); ++col)
                    drawableText(w, grid->cellFont(col, row), grid->cellText(col, row));
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            drawableText(w, font, menu->title());
            for (QAction* action : menu->actions())
                drawableText(w, font, action->text());
        }
        if (w->isWindow())
            drawableText(w, font, w->windowTitle());
        drawableText(w, font, w->toolTip());
    }

    QString m_language;
    QString m_window;
    std::set<QString> m_drawn;
};

class LanguageFit : public StartedProgramTest {
protected:
    void TearDown() override
    {
        SelectLanguage("English");
        closeQuietly();
        StartedProgramTest::TearDown();
    }

    // A small run, so that the results page has its plans, statistics and
    // the status bar its figures.
    void run()
    {
        ResetGridToOneRow(*f2D->sgParts);
        ResetStockGridToOneRow(*f2D->sgStock, project);
        const int first = f2D->sgParts->firstDataRow();
        mwtest::typeDemandRow(first, "600", "400", "4", "Oak");
        mwtest::typeDemandRow(first + 1, "1200", "0", "5", "Steel");
        mwtest::typeStockRow(f2D->sgStock->firstDataRow(), "2000", "1000", "5", "Oak");
        mwtest::typeStockRow(f2D->sgStock->firstDataRow() + 1, "6000", "0", "3", "Steel");
        gui::ScriptedResponder script;
        mwtest::clickStart();
        script.verifyDone();
    }
};

TEST_F(LanguageFit, EveryTextFitsItsControlAndEveryCharacterHasAGlyph)
{
    // The window takes the screen, as it does when the program starts.
    const QRect screen = f2D->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1600, 1000));
    f2D->setGeometry(screen);
    run();
    ASSERT_GT(f2D->PageC->count(), 1);
    // The plan's own figures, as the status bar shows them over a plan.
    f2D->PageC->setCurrentIndex(0);

    std::vector<std::string> misfits, undrawable;
    const int languages = f2D->cbLanguage->count();
    ASSERT_EQ(languages, 30);
    for (int item = 0; item < languages; ++item) {
        const QString language = f2D->cbLanguage->itemText(item);
        // As the window starts in the language: the data side at its
        // starting width, widened by the language's texts.
        f2D->pBasicSplitter->setDataWidth(500);
        static_cast<QComboBox*>(f2D->cbLanguage)->setCurrentIndex(item);
        ASSERT_EQ(f2D->LanguageName, language);
        QCoreApplication::processEvents();

        Walk walk(language);
        for (QWidget* page : {f2D->tsData, f2D->tsResults}) {
            f2D->pcMain->setActivePage(page);
            QCoreApplication::processEvents();
            walk.window(f2D, QStringLiteral("f2D"));
        }
        for (const auto& [name, dialog] : mwtest::programDialogs()) {
            if (!dialog)
                continue;
            dialog->show();
            // The form settles its size over a few turns of the event loop.
            for (int turn = 0; turn < 10; ++turn) {
                const QSize was = dialog->size();
                QCoreApplication::processEvents();
                if (turn > 0 && dialog->size() == was)
                    break;
            }
            walk.window(dialog, QString::fromLatin1(name));
            dialog->hide();
        }
        misfits.insert(misfits.end(), walk.misfits.begin(), walk.misfits.end());
        undrawable.insert(undrawable.end(), walk.undrawable.begin(), walk.undrawable.end());
    }
    std::string report;
    for (const std::string& line : misfits)
        report += line + "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << report;
    report.clear();
    for (const std::string& line : undrawable)
        report += line + "\n";
    EXPECT_TRUE(undrawable.empty()) << undrawable.size() << " texts cannot be drawn:\n" << report;
}

} // namespace
