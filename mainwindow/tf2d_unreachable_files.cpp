// Data files and settings behind a symbolic link that leads nowhere a file
// can be read or written: a loop of links, a folder missing on the way (a
// shared drive not mounted), a folder at its end. Nothing can be read
// through such a link, so the window would show an empty grid as the stock
// and every save would be refused: the start says which links they are and
// where they lead, and the close, which could never save them, says what
// would be lost and lets the person close all the same or go back.

#include "languages/own_text_unreachable.h"
#include "languages/slot_qstring.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QStringList>

#include <algorithm>

namespace {

// Where the link leads when that is nowhere a file can be written; empty
// for a plain name, or a link to a file (there or not yet) in a folder.
std::string deadEndOf(const std::string& path)
{
    if (path.empty())
        return std::string();
    const platform::LinkedFile end = platform::linkedFile(path);
    return end.linked && !end.writable ? end.path : std::string();
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

bool Tf2D::stockLinkLeadsToNoFile() const
{
    const std::string stockFile = platform::utf16ToUtf8(stockFiles().front());
    const platform::LinkedFile end = platform::linkedFile(stockFile);
    return end.linked && end.writable && !platform::pathExists(end.path);
}

void Tf2D::tellUnreachableFilesAtStart()
{
    const std::string settings = platform::Registry::storePath();
    if (const std::string end = deadEndOf(settings); !end.empty())
        gui::Interaction::warning(lt(ownTxtSettingsLinkNowhere).arg(q(settings), q(end)));
    QStringList lines;
    bool stock = false;
    const std::string stockFile = platform::utf16ToUtf8(stockFiles().front());
    std::vector<std::string> said;
    for (const std::string& file : heldDataFiles()) {
        const std::string end = deadEndOf(file);
        if (end.empty() || std::find(said.begin(), said.end(), file) != said.end())
            continue;
        said.push_back(file);
        m_deadLinksTold.push_back(file + '\n' + end);
        lines << q(file) + QStringLiteral(" \u2192 ") + q(end);
        stock = stock || file == stockFile;
    }
    // A link to a file that is not there, in a folder that is: nothing is
    // read, so the stock shown is empty, and a save makes the file at the
    // link's end. Said before anything is written there.
    if (!stock && stockLinkLeadsToNoFile())
        gui::Interaction::warning(lt(ownTxtStockLinkToNoFile)
                                      .arg(q(stockFile) + QStringLiteral(" \u2192 ") +
                                           q(platform::linkedFile(stockFile).path)));
    if (lines.isEmpty())
        return;
    QString text = lt(ownTxtLinksLeadNowhere).arg(lines.join(QLatin1Char('\n')));
    if (stock)
        text += QLatin1Char('\n') + lt(ownTxtStockBehindLinkNotShown).arg(q(stockFile));
    gui::Interaction::warning(text);
}

int Tf2D::stockRowsShown()
{
    // What the grid holds is what closing loses: every row it shows.
    if (IsStockGridEmpty(*sgStock, project))
        return 0;
    stock_array_2d stock;
    try {
        StockFromMainStockGrid(stock);
        return stock.count;
    } catch (const std::exception&) {
        return sgStock->rowCount() - sgStock->firstDataRow();
    }
}

bool Tf2D::mayCloseWithoutStockBehindLink(const platform::WriteResult& refused)
{
    const QString question = lt(ownTxtCloseStockLinkNowhere)
                                 .arg(q(refused.path), q(refused.linkEnd), QString::number(stockRowsShown()));
    return gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::Answer::No, gui::MessageIcon::Warning) ==
           gui::Answer::Yes;
}

bool Tf2D::mayCloseWithoutSettings()
{
    // The store writes its file through the link like any other (and says
    // nothing when it cannot): asked before anything of the close is done.
    const std::string settings = platform::Registry::storePath();
    const std::string end = deadEndOf(settings);
    if (end.empty())
        return true;
    // Nobody there to answer: the close goes on without them.
    if (m_nobodyToAsk) {
        m_settingsLossAgreed = true;
        return true;
    }
    // A Yes holds for the rest of this close: its one write of the settings
    // fails at the link, as the person was told it would.
    m_settingsLossAgreed = gui::Interaction::ask(lt(ownTxtCloseSettingsLinkNowhere).arg(q(settings), q(end)),
                                                 gui::MessageButtons::YesNo, gui::Answer::No,
                                                 gui::MessageIcon::Warning) == gui::Answer::Yes;
    return m_settingsLossAgreed;
}
