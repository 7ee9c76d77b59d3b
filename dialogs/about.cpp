/*
 * Builds the About dialog: a raised panel holding a picture painted in code, the product and maker
 * names, the version row, the contact labels and the rights texts, above a coloured strip with the
 * OK button. The constructor creates and lays out every widget, then fills the language texts. The
 * contact labels are filled only in FormShow, on each show. applyLanguageTexts can run again when
 * the language changes. A left-button release on the web-page label is caught by the event filter
 * and opens the page.
 */
#include "dialogs/about.h"

#include "dialogs/about_texts.h"
#include "languages/own_text_about.h"
#include "languages/slot_qstring.h"
#include "platform/gui/interaction.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The dialog's fixed client size. The picture size is given both to the label and to
// productPicture, so the pixmap fills the label exactly.
constexpr int kClientWidth = 579;
constexpr int kClientHeight = 401;
// Height of the OK-button strip under the panel.
constexpr int kBottomStrip = 33;
constexpr int kPictureWidth = 100;
constexpr int kPictureHeight = 142;

} // namespace

QPixmap productPicture(int width, int height)
{
    QPixmap picture(width, height);
    // The pixmap starts transparent so that only the drawn shapes show. The label is also made
    // translucent, which lets the panel show through around them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The sheet, with the cuts of a plan on it.
    const QRectF sheet(width * 0.06, height * 0.40, width * 0.88, height * 0.54);
    painter.setPen(QPen(QColor(90, 60, 30), 2));
    painter.setBrush(QColor(222, 184, 135));
    painter.drawRect(sheet);
    painter.setPen(QPen(QColor(120, 80, 40), 1, Qt::DashLine));
    // There are two dashed cut lines: a vertical one at 55% of the sheet's width, and a horizontal
    // one at 45% of its height that runs only from the left edge to the vertical cut.
    painter.drawLine(QPointF(sheet.left() + sheet.width() * 0.55, sheet.top()),
                     QPointF(sheet.left() + sheet.width() * 0.55, sheet.bottom()));
    painter.drawLine(QPointF(sheet.left(), sheet.top() + sheet.height() * 0.45),
                     QPointF(sheet.left() + sheet.width() * 0.55, sheet.top() + sheet.height() * 0.45));

    // The blade: a toothed disc with its arbor hole.
    const QPointF centre(width * 0.5, height * 0.36);
    // The radii scale with the smaller side so that the disc fits. For the 100x142 picture the
    // outer radius is 36 and the tooth bases lie on radius 30.24.
    const double outer = std::min(width, height) * 0.36;
    const double inner = outer * 0.84;
    constexpr int kTeeth = 24;
    constexpr double kPi = 3.14159265358979323846;
    QPainterPath blade;
    for (int i = 0; i < kTeeth; ++i) {
        // Each tooth runs from a base on the inner circle at the tooth's start angle to a tip on
        // the outer circle 0.7 of a tooth step later, which slants the tooth. The next base closes
        // the back of the previous tooth.
        const double a0 = 2 * kPi * i / kTeeth;
        const double a1 = 2 * kPi * (i + 0.7) / kTeeth;
        const QPointF base(centre.x() + inner * std::cos(a0), centre.y() + inner * std::sin(a0));
        const QPointF tip(centre.x() + outer * std::cos(a1), centre.y() + outer * std::sin(a1));
        // The first base starts the path and later bases continue it. closeSubpath then joins the
        // last tip back to the first base.
        if (i == 0)
            blade.moveTo(base);
        else
            blade.lineTo(base);
        blade.lineTo(tip);
    }
    blade.closeSubpath();
    blade.addEllipse(centre, outer * 0.16, outer * 0.16);
    // With the odd-even fill rule, the small ellipse inside the outline is left unfilled and shows
    // as a hole.
    blade.setFillRule(Qt::OddEvenFill);
    painter.setPen(QPen(QColor(60, 60, 70), 1.5));
    painter.setBrush(QColor(190, 195, 205));
    painter.drawPath(blade);
    painter.setPen(QPen(QColor(120, 125, 135), 1));
    painter.setBrush(Qt::NoBrush);
    // A plain ring at 55% of the radius is drawn over the blade, without fill.
    painter.drawEllipse(centre, outer * 0.55, outer * 0.55);
    return picture;
}

TfAbout::TfAbout(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fAbout"));
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);

    Image1 = new QLabel(Panel1);
    Image1->setFixedSize(kPictureWidth, kPictureHeight);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(productPicture(kPictureWidth, kPictureHeight));

    lMaker = new QLabel(abouttext::makerName(), Panel1);
    lProductName = new QLabel(abouttext::productName(), Panel1);
    QFont nameFont(QStringLiteral("Times New Roman"), 28, QFont::Bold);
    nameFont.setStyleHint(QFont::Serif);
    lProductName->setFont(nameFont);

    Version = new QLabel(abouttext::version(), Panel1);
    QFont bold = Version->font();
    bold.setBold(true);
    Version->setFont(bold);
    lVersion = new QLabel(Panel1);
    lEmailAddress = new QLabel(Panel1);
    lWebPage = new QLabel(Panel1);
    QFont link = lWebPage->font();
    link.setUnderline(true);
    lWebPage->setFont(link);
    QPalette linkPalette = lWebPage->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    lWebPage->setPalette(linkPalette);
    lWebPage->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal. The filter installed here turns a left-button release on this
    // label into lWebPageClick.
    lWebPage->installEventFilter(this);

    lRights = new QLabel(Panel1);
    lRights->setFont(bold);
    StaticText1 = new QLabel(Panel1);
    StaticText1->setWordWrap(true);

    auto* version = new QHBoxLayout;
    version->addWidget(Version);
    version->addWidget(lVersion);
    version->addStretch();
    auto* texts = new QVBoxLayout;
    texts->addWidget(lMaker);
    texts->addWidget(lProductName);
    texts->addLayout(version);
    texts->addSpacing(12);
    texts->addWidget(lEmailAddress);
    texts->addWidget(lWebPage);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addSpacing(16);
    // The text column takes all the stretch, while the picture keeps its fixed size and is aligned
    // to the top.
    top->addLayout(texts, 1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(16, 16, 16, 16);
    panelLayout->addLayout(top, 1);
    panelLayout->addWidget(lRights);
    panelLayout->addWidget(StaticText1);

    pBottom = new QWidget(this);
    pBottom->setFixedHeight(kBottomStrip);
    pBottom->setAutoFillBackground(true);
    QPalette strip = pBottom->palette();
    // The strip's background is the active highlight colour. autoFillBackground is what makes the
    // palette's Window colour get painted.
    strip.setColor(QPalette::Window, strip.color(QPalette::Active, QPalette::Highlight));
    pBottom->setPalette(strip);
    BitBtn1 = new gui::Button(abouttext::ok(), gui::ModalResult::Ok, pBottom);
    BitBtn1->setDefault(true);
    auto* bottomLayout = new QHBoxLayout(pBottom);
    bottomLayout->setContentsMargins(4, 2, 4, 2);
    bottomLayout->addStretch();
    bottomLayout->addWidget(BitBtn1);
    bottomLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The panel takes all remaining height, and the strip keeps its fixed height.
    layout->addWidget(Panel1, 1);
    layout->addWidget(pBottom);

    // The contact labels are set on each show, not in the constructor.
    onShow = [this] { FormShow(); };
    applyLanguageTexts();
}

void TfAbout::applyLanguageTexts()
{
    setWindowTitle(lt(txtAbout));
    // The box is built before any language is loaded: its own texts are
    // still empty then, and are filled when the language comes.
    const QString rights = lt(ownTxtAboutRights);
    const QString notice = lt(ownTxtAboutLegalNotice);
    // arg is skipped while the slot text is empty, so each label stays blank until the language's
    // text arrives.
    lRights->setText(rights.isEmpty() ? rights : rights.arg(abouttext::makerName()));
    StaticText1->setText(notice.isEmpty() ? notice : notice.arg(abouttext::makerName()));
}

void TfAbout::FormShow()
{
    lEmailAddress->setText(abouttext::emailAddress());
    lWebPage->setText(abouttext::webPage());
}

void TfAbout::lWebPageClick()
{
    // Whether a browser opened is not ours to act on.
    gui::Interaction::openUrl(QUrl(abouttext::webPage()));
}

bool TfAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the web-page label is consumed. Every other event goes on to
    // the base form's filter.
    if (watched == lWebPage && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lWebPageClick();
        return true;
    }
    return gui::Form::eventFilter(watched, event);
}
