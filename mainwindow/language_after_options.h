#pragma once
// The option boxes' handlers taken one after another, as a start takes
// them all: each lays its grids out again and would put the language's
// texts on the whole window again. While one of these stands, the texts are
// put on once, as the last one ends: an option changes which columns there
// are (their layout titles them), never what any caption says, so the
// window ends as it would have ended. A start took 22 such passes over
// every caption of the window, about a quarter of its work.

class Tf2D;

class LanguageAfterOptions {
public:
    explicit LanguageAfterOptions(Tf2D& window);
    ~LanguageAfterOptions();
    LanguageAfterOptions(const LanguageAfterOptions&) = delete;
    LanguageAfterOptions& operator=(const LanguageAfterOptions&) = delete;

    // Whether the texts wait for the last handler to end; the handler that
    // asks is owed them then.
    static bool deferred();

private:
    Tf2D& m_window;
};

// The stock grid's option handlers, and the demand grid's, one after
// another as a start takes them, the texts put on once after each group.
void applyStockOptionLayouts(Tf2D& window);
void applyDemandOptionLayouts(Tf2D& window);
