#pragma once
// The person behind the random hands: every box, dialog and form answered
// at random from a seed of the test's own, never from the engines'
// generator, so one seed gives one session. Files are chosen and written
// only inside the test's home, nothing is printed but to a PDF file there,
// and no page is ever opened.

#include "platform/gui/form.h"
#include "platform/gui/interaction.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFont>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mwtest {

// SplitMix64: small, and the same numbers on every platform and library,
// which the standard distributions do not promise.
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; 0 when n is 0.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool oneIn(int n) { return below(n) == 0; }
    template <typename T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

private:
    std::uint64_t m_state;
};

// Texts a person should never type, and some they might: long ones, control
// characters, huge and odd numbers, separators, letters of other scripts, a
// table copied from a spreadsheet.
inline QString oddText(Dice& dice)
{
    static const std::vector<QString> pieces = {
        QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("12,5"), QStringLiteral("12.5"),
        QStringLiteral("1 1/2"), QStringLiteral("3/0"), QStringLiteral("0/0"), QStringLiteral("-7"),
        QStringLiteral("1e308"), QStringLiteral("-1e308"), QStringLiteral("1e-320"), QStringLiteral("NaN"),
        QStringLiteral("inf"), QStringLiteral("0x1F"), QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
        QStringLiteral("18446744073709551616"), QStringLiteral("99999999999999999999999999999999"),
        QStringLiteral("1.000.000,5"), QStringLiteral("1,2,3"), QStringLiteral(";;"), QStringLiteral(",,"),
        QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
        QStringLiteral("\"\""), QStringLiteral("\"a;b\""), QString(QChar(0)), QStringLiteral("\x01\x02\x1b\x7f"),
        QStringLiteral("\u2028"), QStringLiteral("\uFEFF"), QStringLiteral("\u202E"), QStringLiteral("e\u0301"),
        QStringLiteral("Größe"), QStringLiteral("Длина"), QStringLiteral("长度"), QStringLiteral("العرض"),
        QStringLiteral("Ελληνικά"), QStringLiteral("\U0001D7D9\U0001D7DA"), QString(QChar(0xD800)),
        QStringLiteral("<a>&amp;</a>"), QStringLiteral("%1%s%n"), QStringLiteral("C:\\x\\y"), QStringLiteral("/../.."),
        QStringLiteral(" "), QStringLiteral("MDF"), QStringLiteral("PAL"), QStringLiteral("x"),
    };
    QString text;
    switch (dice.below(4)) {
    case 0: // a few pieces
        for (int n = dice.between(1, 4); n > 0; --n)
            text += dice.pick(pieces);
        break;
    case 1: // one piece, long
        for (const QString piece = dice.pick(pieces); text.size() < 3000;)
            text += piece;
        break;
    case 2: { // a table of cells
        const int rows = dice.between(1, 60), cols = dice.between(1, 25);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c)
                text += (c ? QStringLiteral("\t") : QString()) + dice.pick(pieces);
            text += QLatin1Char('\n');
        }
        break;
    }
    default: // a number of every size
        text = QString::number(dice.between(-5, 100000)) +
               (dice.oneIn(2) ? QString() : QStringLiteral(",") + QString::number(dice.below(1000)));
        break;
    }
    return text;
}

// A text as it goes into the list of events: short, on one line, with the
// characters no line shows written as \u escapes.
inline QString shownText(const QString& text, int limit = 40)
{
    QString out;
    for (QChar c : text.left(limit)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate() || c.category() == QChar::Other_Format ||
            c == QChar(0x2028))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    if (text.size() > limit)
        out += QStringLiteral("...(%1 characters)").arg(text.size());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

class RandomResponder : public gui::Responder {
public:
    // `note` gets a line for each request and its answer; the files live in
    // and below `home`.
    RandomResponder(std::uint64_t seed, QString home, std::function<void(const QString&)> note)
        : m_dice(seed)
        , m_home(std::move(home))
        , m_note(std::move(note))
    {
        m_previous = gui::Interaction::setResponder(this);
        QDir().mkpath(answers());
    }
    ~RandomResponder() override { gui::Interaction::setResponder(m_previous); }
    RandomResponder(const RandomResponder&) = delete;
    RandomResponder& operator=(const RandomResponder&) = delete;

    Dice& dice() { return m_dice; }

    // While the person mends the job: the open-file dialog is given `open`,
    // every question is answered so that the command goes on without
    // saving anything, and whatever else asks is declined.
    void startMending(const QString& open)
    {
        m_mending = true;
        m_open = open;
    }
    void stopMending()
    {
        m_mending = false;
        m_open.reset();
    }
    // A box is being answered: the window behind it takes no press.
    bool answering() const { return m_answering > 0; }

    gui::Answer message(const gui::Request& r) override
    {
        using gui::Answer;
        if (r.kind != gui::RequestKind::Question)
            return said(r, Answer::Ok, QStringLiteral("OK"));
        if (m_mending) {
            switch (r.buttons) {
            case gui::MessageButtons::Ok: return said(r, Answer::Ok, QStringLiteral("OK"));
            case gui::MessageButtons::OkCancel: return said(r, Answer::Ok, QStringLiteral("OK"));
            case gui::MessageButtons::YesNo: return said(r, Answer::Yes, QStringLiteral("Yes"));
            case gui::MessageButtons::YesNoCancel: return said(r, Answer::No, QStringLiteral("No"));
            }
        }
        std::vector<Answer> offered;
        switch (r.buttons) {
        case gui::MessageButtons::Ok: offered = {Answer::Ok}; break;
        case gui::MessageButtons::OkCancel: offered = {Answer::Ok, Answer::Cancel}; break;
        case gui::MessageButtons::YesNo: offered = {Answer::Yes, Answer::No}; break;
        case gui::MessageButtons::YesNoCancel: offered = {Answer::Yes, Answer::No, Answer::Cancel}; break;
        }
        const Answer a = m_dice.pick(offered);
        static const char* names[] = {"none", "OK", "Cancel", "Yes", "No"};
        return said(r, a, QLatin1String(names[static_cast<int>(a)]));
    }
    std::optional<QString> input(const gui::Request& r) override
    {
        std::optional<QString> a;
        switch (m_mending ? 0 : m_dice.below(4)) {
        case 0: break;
        case 1: a = r.defaultText; break;
        case 2: a = QString::number(m_dice.between(-3, 5000)); break;
        default: a = oddText(m_dice); break;
        }
        return said(r, a, a ? shownText(*a) : QStringLiteral("cancelled"));
    }
    std::optional<gui::FileChoice> openFile(const gui::Request& r) override
    {
        std::optional<gui::FileChoice> a;
        const QStringList files = filesAtHome();
        if (m_mending) {
            if (m_open)
                a = gui::FileChoice{*m_open, 1};
            m_open.reset();
        } else if (!m_dice.oneIn(4) && !files.isEmpty())
            a = gui::FileChoice{files[m_dice.below(files.size())], 1 + m_dice.below(filterCount(r))};
        else if (m_dice.oneIn(2))
            a = gui::FileChoice{answers() + QStringLiteral("/none.xml"), 1};
        return said(r, a, a ? a->path.mid(m_home.size()) : QStringLiteral("cancelled"));
    }
    std::optional<gui::FileChoice> saveFile(const gui::Request& r) override
    {
        std::optional<gui::FileChoice> a;
        const QStringList files = filesAtHome();
        const int how = m_mending ? 4 : m_dice.below(5);
        if (how == 0 && !files.isEmpty())
            a = gui::FileChoice{files[m_dice.below(files.size())], 1 + m_dice.below(filterCount(r))};
        else if (how == 1)
            a = gui::FileChoice{answers() + QStringLiteral("/no folder/x"), 1};
        else if (how < 4)
            a = gui::FileChoice{answers() + QStringLiteral("/saved%1").arg(m_dice.below(6)),
                                1 + m_dice.below(filterCount(r))};
        return said(r, a, a ? a->path.mid(m_home.size()) : QStringLiteral("cancelled"));
    }
    std::optional<QString> folder(const gui::Request& r) override
    {
        std::optional<QString> a;
        if (!m_mending && !m_dice.oneIn(3)) {
            a = answers() + QStringLiteral("/folder%1").arg(m_dice.below(3));
            QDir().mkpath(*a);
        }
        return said(r, a, a ? a->mid(m_home.size()) : QStringLiteral("cancelled"));
    }
    std::optional<QColor> color(const gui::Request& r) override
    {
        std::optional<QColor> a;
        if (!m_mending && m_dice.oneIn(2))
            a = QColor::fromRgb(static_cast<QRgb>(m_dice.next() & 0xFFFFFFu));
        return said(r, a, a ? a->name() : QStringLiteral("cancelled"));
    }
    std::optional<QFont> font(const gui::Request& r) override
    {
        std::optional<QFont> a;
        if (!m_mending && m_dice.oneIn(2))
            a = QFont(QStringLiteral("DejaVu Sans"), m_dice.between(4, 40));
        return said(r, a, a ? QStringLiteral("a font") : QStringLiteral("cancelled"));
    }
    bool print(const gui::Request& r, QPrinter& printer) override
    {
        // Printing is the slowest thing a person can ask for under the
        // sanitizers: one print in four goes ahead, into a PDF file here.
        const bool a = !m_mending && m_dice.oneIn(4);
        if (a) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answers() + QStringLiteral("/printed.pdf"));
        }
        return said(r, a, a ? QStringLiteral("printed to PDF") : QStringLiteral("cancelled"));
    }
    int modal(const gui::Request& r, gui::Form& form) override
    {
        const bool ok = !m_mending && m_dice.oneIn(2);
        noteRequest(r, ok ? QStringLiteral("its OK") : QStringLiteral("its Cancel"));
        // The form's own button, as a person presses it, so its handler runs;
        // a form without one closes with the result.
        const int wanted = ok ? gui::ModalResult::Ok : gui::ModalResult::Cancel;
        const int result = form.runHeadless([wanted](gui::Form& f) {
            for (gui::Button* b : f.findChildren<gui::Button*>())
                if (b->modalResult() == wanted && b->isEnabled()) {
                    b->click();
                    return int(gui::ModalResult::None);
                }
            return wanted;
        });
        return result == gui::ModalResult::None ? int(gui::ModalResult::Cancel) : result;
    }
    bool openUrl(const gui::Request& r) override { return said(r, false, QStringLiteral("not opened")); }

private:
    template <typename T>
    T said(const gui::Request& r, T answer, const QString& what)
    {
        noteRequest(r, what);
        return answer;
    }
    void noteRequest(const gui::Request& r, const QString& what)
    {
        const QString asked = r.kind == gui::RequestKind::ModalForm ? r.formName : shownText(r.text, 50);
        // A box shown runs a loop of its own while the person reads it:
        // timers fire and posted work is done inside the event that asked,
        // and only what that event's own handlers did not queue is freed.
        const bool ownLoop = !m_mending && m_dice.oneIn(3);
        m_note(QStringLiteral("      asked %1 %2: %3%4")
                   .arg(QLatin1String(gui::requestKindName(r.kind)), asked, what,
                        ownLoop ? QStringLiteral(" (after its loop turned)") : QString()));
        if (ownLoop) {
            ++m_answering;
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            --m_answering;
        }
    }
    QString answers() const { return m_home + QStringLiteral("/answers"); }
    static int filterCount(const gui::Request& r)
    {
        return std::max<int>(1, r.file.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts).size());
    }
    // Every file at home, in one order.
    QStringList filesAtHome() const
    {
        QStringList files;
        QDirIterator it(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }

    Dice m_dice;
    QString m_home;
    std::function<void(const QString&)> m_note;
    gui::Responder* m_previous = nullptr;
    bool m_mending = false;
    std::optional<QString> m_open;
    int m_answering = 0;
};

} // namespace mwtest
