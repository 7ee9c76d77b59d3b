#pragma once
// The divider between the data side and the results side of the
// side-by-side arrangement. It keeps the data side at the width the person
// left it: a width set before the window has its final size is applied once
// the size is known, and on every later resize, so that neither the first
// show nor a results side that fills and empties moves the divider. The
// results side always keeps a width to work in.

#include <QSplitter>

class SideBySideSplitter : public QSplitter {
public:
    explicit SideBySideSplitter(QWidget* parent = nullptr);

    // The width wanted for the data side; applied now when the splitter has
    // its size, else as soon as it has.
    void setDataWidth(int width);
    // The width the data side is kept at.
    int dataWidth() const { return m_dataWidth; }
    // The least width the results side keeps out of `total`.
    static int resultsMinimum(int total);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void apply();

    int m_dataWidth = 500;
    bool m_applying = false;
};
