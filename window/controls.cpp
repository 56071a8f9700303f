#include "window/controls.h"

#include <QApplication>
#include <QCommonStyle>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QTransform>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/layout.h"

namespace window {

// The window is built from the layout table shared with the web page.
using namespace ::layout;

namespace {

// The space Qt's line edit keeps between its contents rectangle and its text, on each side,
// and above or below it when it is aligned to the top or bottom.
constexpr int kLineEditTextInset = 2;
constexpr int kLineEditVerticalInset = 1;

// From this length on a box away from the focus draws only the start of its text. QLineEdit
// measures and draws the whole text on every paint: for a megabyte, 0.15 s at each focus
// change or window activation.
constexpr qsizetype kLongText = 4096;

// The text as QLineEdit lays it out: control characters other than tab drawn as spaces.
QString DisplayText(QString text) {
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
      c = u' ';
    }
  }
  return text;
}

// Every text a line edit is given passes here, whether typed, pasted, dropped, committed by
// an input method or set: what a one-line box holds is the model's to say.
class OneLine : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override {
    const bool breaks = std::ranges::any_of(
        form::kLineBreaks, [&input](char c) { return input.contains(QLatin1Char(c)); });
    if (breaks) {
      // The caret keeps its place among the characters that stay.
      const QString before =
          QString::fromStdString(form::SingleLine(input.left(position).toStdString()));
      input = QString::fromStdString(form::SingleLine(input.toStdString()));
      position = static_cast<int>(before.size());
    }
    return Acceptable;
  }
};

}  // namespace

QImage CompiledImage(std::string_view name, int scale) {
  const art::Drawing* drawing = art::Find(name, scale);
  if (drawing == nullptr) return {};
  QImage::Format format = QImage::Format_Invalid;
  switch (drawing->format) {
    case art::Format::Rgb32:
      format = QImage::Format_RGB32;
      break;
    case art::Format::Argb32Premultiplied:
      format = QImage::Format_ARGB32_Premultiplied;
      break;
    case art::Format::Indexed8:
      format = QImage::Format_Indexed8;
      break;
    case art::Format::Rects:
      return {};
  }
  QImage image(static_cast<const uchar*>(drawing->pixels), drawing->width, drawing->height,
               drawing->bytesPerLine, format);
  // Only the colour table is copied; the pixels stay where they are.
  if (!drawing->colours.empty()) {
    image.setColorTable(QList<QRgb>(drawing->colours.begin(), drawing->colours.end()));
  }
  return image;
}

FlatDrawing CompiledFlatDrawing(std::string_view name) {
  const art::Drawing* drawing = art::Find(name, 1);
  if (drawing == nullptr || drawing->format != art::Format::Rects) return {};
  return {QSize(drawing->width, drawing->height), drawing->ground, drawing->rects};
}

int ArtworkScale(qreal devicePixelRatio) {
  // Between 100 % and 200 % the 2x drawing scaled down keeps every stroke even; the 1x one
  // scaled up doubles some pixel columns and not others.
  return devicePixelRatio > 1 ? 2 : 1;
}

bool IsRatioChange(const QEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event.type() == QEvent::DevicePixelRatioChange) return true;
#endif
  return event.type() == QEvent::ScreenChangeInternal;
}

void DrawArtwork(QPainter& painter, QPoint topLeft, const QImage& image) {
  // Averaging, where the default takes the nearest pixel and drops or doubles some rows. At
  // the drawings' own scales nothing is resampled, so this changes no pixel there.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(topLeft, image);
}

bool Artwork::Fit(qreal devicePixelRatio) {
  const int scale = name_.empty() ? 0 : ArtworkScale(devicePixelRatio);
  if (scale == scale_) return false;
  scale_ = scale;
  image_ = QImage();
  flat_ = FlatDrawing();
  if (scale == 0) return true;
  image_ = CompiledImage(name_, scale);
  // Rectangles are device pixels of a 1x drawing.
  if (image_.isNull() && scale == 1) flat_ = CompiledFlatDrawing(name_);
  image_.setDevicePixelRatio(scale);  // the pixels stay where the build put them
  return true;
}

QSize Artwork::Size() const {
  if (!flat_.isNull()) return flat_.size;
  return image_.deviceIndependentSize().toSize();
}

void Artwork::Draw(QPainter& painter, QPoint topLeft) const {
  if (flat_.isNull()) {
    if (!image_.isNull()) DrawArtwork(painter, topLeft, image_);
    return;
  }
  painter.fillRect(QRect(topLeft, flat_.size), QColor::fromRgb(flat_.ground));
  for (const art::Rect& r : flat_.rects) {
    painter.fillRect(QRect(r.x, r.y, r.width, r.height).translated(topLeft),
                     QColor::fromRgb(r.rgb));
  }
}

PictureBox::PictureBox(QWidget* parent, bool sunken, form::Role role)
    : QFrame(parent), role_(role) {
  if (sunken) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::SetPicture(std::string_view name) {
  picture_ = Artwork(name);
  FitPicture();
}

void PictureBox::FitPicture() {
  if (picture_.Fit(devicePixelRatioF())) update();
}

bool PictureBox::event(QEvent* event) {
  if (IsRatioChange(*event)) FitPicture();
  return QFrame::event(event);
}

void PictureBox::AddRule(const QRect& box) {
  rules_.append(box);
  update();
}

namespace {

// The device pixels a rule covers: one row (or column) thick, at the device row nearest to
// its top (or left) edge, as long as its box. A one-pixel widget or line at a fractional
// device position can round to no row at all; whole device pixels cannot.
QRect RuleInDevicePixels(const QRectF& device, bool horizontal) {
  const auto left = static_cast<int>(std::lround(device.left()));
  const auto top = static_cast<int>(std::lround(device.top()));
  if (horizontal) return QRect(left, top, static_cast<int>(std::lround(device.right())) - left, 1);
  return QRect(left, top, 1, static_cast<int>(std::lround(device.bottom())) - top);
}

}  // namespace

void PictureBox::paintEvent(QPaintEvent* event) {
  // The screen painted on is the one that counts, also where a platform changed its ratio
  // without telling the widgets.
  picture_.Fit(devicePixelRatioF());
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inner = contentsRect();
  painter.setClipRect(inner);
  if (!Picture().isNull()) DrawArtwork(painter, inner.topLeft(), Picture());

  const QTransform toDevice = painter.deviceTransform();
  const QTransform toWidget = toDevice.inverted();
  for (const QRect& rule : rules_) {
    const QRect device = RuleInDevicePixels(
        toDevice.mapRect(QRectF(rule.translated(inner.topLeft()))), rule.width() >= rule.height());
    painter.fillRect(toWidget.mapRect(QRectF(device)), Qt::black);
  }

  // Focus cues appear once the keyboard has moved the focus, as on the usual desktops.
  if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = inner;
    // Every surface a picture box shows is light and fixed: the rectangle is drawn in the
    // dark text colour whatever the user's scheme.
    option.backgroundColor = QColor(kPanelColour.red, kPanelColour.green, kPanelColour.blue);
    option.palette.setColor(QPalette::WindowText, Qt::black);
    // The classic solid rectangle rather than the application style's: Fusion's is a
    // translucent tint meant for item views, about 2:1 against the panel and hard to see.
    static QCommonStyle classic;
    classic.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

TextBox::TextBox(const QString& text, QWidget* parent)
    : QLineEdit(text, parent), decimalSeparator_([] { return QLocale::system().decimalPoint(); }) {
  setValidator(new OneLine(this));
  connect(this, &QLineEdit::cursorPositionChanged, this, &TextBox::ShowStartUnlessEditing);
  connect(this, &QLineEdit::textChanged, this, &TextBox::UpdateToolTip);
  setCursorPosition(0);
  UpdateToolTip();
}

void TextBox::SetDecimalSeparator(std::function<QString()> source) {
  decimalSeparator_ = std::move(source);
}

void TextBox::focusInEvent(QFocusEvent* event) {
  // A click that gave the focus is placed with QLineEdit's scroll position.
  CatchUpScroll();
  QLineEdit::focusInEvent(event);
}

void TextBox::dragEnterEvent(QDragEnterEvent* event) {
  // While a drag is over the box QLineEdit shows a caret of its own, and places the drop by
  // its scroll position.
  CatchUpScroll();
  qtPaintsOnly_ = true;
  QLineEdit::dragEnterEvent(event);
}

void TextBox::dragLeaveEvent(QDragLeaveEvent* event) {
  qtPaintsOnly_ = false;
  QLineEdit::dragLeaveEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
  qtPaintsOnly_ = false;
  QLineEdit::dropEvent(event);
}

void TextBox::CatchUpScroll() {
  if (!scrollBehind_) return;
  qtPaintsOnly_ = true;
  repaint();
  qtPaintsOnly_ = false;
}

void TextBox::paintEvent(QPaintEvent* event) {
  if (qtPaintsOnly_ || !PaintStartOfLongText()) {
    QLineEdit::paintEvent(event);
    scrollBehind_ = false;
  }
}

bool TextBox::PaintStartOfLongText() {
  const QString shown = text();
  // Only the plain case: a style sheet, an action or a clear button in the box changes what
  // QLineEdit draws and where.
  if (shown.size() < kLongText || hasFocus() || cursorPosition() != 0 || hasSelectedText() ||
      echoMode() != QLineEdit::Normal || layoutDirection() != Qt::LeftToRight ||
      !actions().isEmpty() || isClearButtonEnabled() || !styleSheet().isEmpty() ||
      !qApp->styleSheet().isEmpty() || shown.isRightToLeft()) {
    return false;
  }
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                             .marginsRemoved(textMargins());
  const int room = contents.width() - 2 * kLineEditTextInset;
  const QFontMetrics metrics = fontMetrics();
  // Characters enough to pass the right edge, then as many again, so no glyph that shows is
  // shaped differently for the cut.
  const qsizetype reach = std::max(room, 0) + 1;
  if (metrics.horizontalAdvance(shown.left(reach)) <= room) return false;  // may fit: centred
  const QString start = DisplayText(shown.left(2 * reach));

  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  painter.setClipRect(contents);
  const int lineHeight = std::max(metrics.boundingRect(start).height(), metrics.height());
  int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
  if ((alignment() & Qt::AlignTop) != 0) top = contents.y() + kLineEditVerticalInset;
  if ((alignment() & Qt::AlignBottom) != 0) {
    top = contents.y() + contents.height() - lineHeight - kLineEditVerticalInset;
  }
  QTextLayout layout(start, font());
  QTextOption option = layout.textOption();
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const QPoint topLeft(contents.x() + kLineEditTextInset,
                       top - (qRound(line.ascent()) - metrics.ascent()));
  painter.setPen(palette().text().color());
  layout.draw(&painter, topLeft, {}, contents);
  scrollBehind_ = true;
  return true;
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window, or the box's own menu, taking the focus is no leaving: the box gets the
  // focus back with the caret where the user left it.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    setCursorPosition(0);
  }
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // The keypad's decimal key means "the decimal separator", whatever the keyboard layout
  // prints on it; the main keyboard's '.' and ',' stay what they are.
  const bool decimalKey = event->modifiers() == Qt::KeypadModifier &&
                          (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
  if (!decimalKey) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent regional(event->type(), event->key(), event->modifiers(), decimalSeparator_(),
                     event->isAutoRepeat(), static_cast<quint16>(event->count()));
  QLineEdit::keyPressEvent(&regional);
  event->setAccepted(regional.isAccepted());
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  UpdateToolTip();
}

void TextBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    UpdateToolTip();
  }
}

void TextBox::ShowStartUnlessEditing() {
  // A text set from outside (a reset, a paste by an assistive tool) puts the caret at its
  // end; away from the focus the start is what must show.
  if (!hasFocus() && cursorPosition() != 0) setCursorPosition(0);
}

void TextBox::UpdateToolTip() {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int room = style()
                       ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                       .marginsRemoved(textMargins())
                       .width() -
                   2 * kLineEditTextInset;
  const QString shown = text();
  // A long text is too wide as soon as its start is: measuring all of a pasted megabyte
  // would hold up every keystroke.
  const QFontMetrics metrics = fontMetrics();
  const QString head = shown.left(std::max(room, 0) + 1);
  const bool wide = metrics.horizontalAdvance(head) > room ||
                    (head.size() < shown.size() && metrics.horizontalAdvance(shown) > room);
  QString tip;
  if (wide) {
    // A tooltip that looks like markup is drawn as markup: escape it, so it shows as typed.
    tip = Qt::mightBeRichText(shown) ? QStringLiteral("<p style=\"white-space:pre\">") +
                                           shown.toHtmlEscaped() + QStringLiteral("</p>")
                                     : shown;
  }
  if (tip == toolTip()) return;
  // A tip already on the screen would go on showing the old text until the mouse moves.
  if (QToolTip::isVisible() && QToolTip::text() == toolTip()) QToolTip::hideText();
  setToolTip(tip);
}

QKeySequence ShortcutOf(const form::Chord& chord) {
  Qt::KeyboardModifiers modifiers;
  if (chord.ctrl) modifiers |= Qt::ControlModifier;
  if (chord.shift) modifiers |= Qt::ShiftModifier;
  if (chord.alt) modifiers |= Qt::AltModifier;
  // Qt numbers the letter keys as ASCII's capitals.
  const int key = Qt::Key_A + (chord.letter - 'A');
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace window
