#pragma once
// The controls that Qt has no ready widget for, or whose Qt widget needs a turn of its own.

#include <QFrame>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "art/drawings.h"
#include "form/model.h"

class QEvent;
class QPainter;

namespace window {

// The drawing `name` at `scale` (1, or 2 for the @2x drawing) as the build made it
// (art/drawings.h), wrapped in place over its pixels: no decoder, and no copy of the pixels,
// which live as long as the program. A null image if the build made no such drawing, or made
// it as rectangles (CompiledFlatDrawing).
QImage CompiledImage(std::string_view name, int scale = 1);

// A drawing kept as rectangles of colour: `ground` filling `size`, then each rectangle filled
// over it in order.
struct FlatDrawing {
  QSize size;
  QRgb ground = 0;
  std::span<const art::Rect> rects;

  bool isNull() const { return size.isEmpty(); }
};

// The 1x drawing `name` where the build kept it as rectangles; a null drawing otherwise.
FlatDrawing CompiledFlatDrawing(std::string_view name);

// The scale of the drawing that looks best at a device pixel ratio: 2 (the @2x drawings)
// above 1, else 1.
int ArtworkScale(qreal devicePixelRatio);

// The model's key chord as Qt's shortcut (kPrintChord: Ctrl+P). Never throws.
QKeySequence ShortcutOf(const form::Chord& chord);

// True for the events that tell a widget its device pixel ratio may have changed: its window
// moved to another screen, or (Qt 6.6 and later) the screen's ratio itself changed.
bool IsRatioChange(const QEvent& event);

// Draws an Artwork image unscaled in logical pixels from `topLeft`, resampled smoothly where
// the screen's ratio lies between the drawings' scales.
void DrawArtwork(QPainter& painter, QPoint topLeft, const QImage& image);

// One image of the artwork, held only at the scale the screen in use needs. It is drawn as the
// compiled image itself (a pixmap would hold an indexed image as a 32-bit copy), or, where it
// was compiled as rectangles, by filling them.
class Artwork {
 public:
  Artwork() = default;
  // `name`: the image's name, as the layout gives it ("banner"); empty for none.
  explicit Artwork(std::string_view name) : name_(name) {}

  // Wraps the drawing for this device pixel ratio, dropping the other one, unless it is
  // wrapped already; true if the drawing changed. The image's own device pixel ratio is the
  // drawing's scale, so it covers the same logical size at every scale.
  bool Fit(qreal devicePixelRatio);
  // The drawing as an image; null where it is kept as rectangles (Flat()).
  const QImage& Image() const { return image_; }
  const FlatDrawing& Flat() const { return flat_; }
  // Its size in logical pixels, and the scale of the drawing in use (0 for none).
  QSize Size() const;
  int Scale() const { return scale_; }
  // Unscaled in logical pixels from `topLeft` (see DrawArtwork).
  void Draw(QPainter& painter, QPoint topLeft) const;

 private:
  std::string name_;
  int scale_ = 0;  // of the wrapped drawing; 0 before the first Fit
  QImage image_;
  FlatDrawing flat_;
};

// A container that draws its image unscaled from the top-left corner of its inner area,
// clipped to that area, and its rules over it; it takes the keyboard focus and shows it with
// the style's focus rectangle inside its border once the keyboard has moved the focus.
// Children are placed relative to the inner area: offset them by frameWidth().
class PictureBox : public QFrame {
  Q_OBJECT

 public:
  // `sunken`: the 3-D sunken border, 2 px on each side; otherwise no border. `role`: what it
  // is to a screen reader, as the form model says.
  PictureBox(QWidget* parent, bool sunken, form::Role role);

  form::Role AccessibleRole() const { return role_; }

  // Shows the image of this name (see Artwork), at the scale of the screen the box is on, also
  // after the window has moved to a screen of another ratio. An empty name shows none.
  void SetPicture(std::string_view name);
  // The image as drawn now: null if none, device pixel ratio 2 for the 2x drawing.
  const QImage& Picture() const { return picture_.Image(); }

  // Adds a black rule along the longer side of `box` (pixels, relative to the inner area),
  // drawn one device pixel thick at the device row or column nearest to the box's top or
  // left edge, so it shows at every scale factor.
  void AddRule(const QRect& box);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FitPicture();

  form::Role role_;
  Artwork picture_;
  QList<QRect> rules_;
};

// A single-line text box for a number. Away from the focus it shows the beginning of its
// text, where the most significant digits are, and a text wider than the box is repeated
// whole in its tooltip; with the focus it edits as any line edit. The keypad's decimal key
// types the decimal separator of the moment; the main keyboard's '.' and ',' type themselves.
// Whatever comes in (typed, pasted, dropped, set) holds no line break (form::SingleLine).
class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  TextBox(const QString& text, QWidget* parent);

  // Where the keypad's decimal key takes its separator from, asked at every press; by
  // default the user's regional settings.
  void SetDecimalSeparator(std::function<QString()> source);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ShowStartUnlessEditing();
  void UpdateToolTip();
  // Draws the start of a long text as QLineEdit would, from that start alone; false where
  // QLineEdit has to paint (focus, caret, selection, right-to-left, a text that fits).
  bool PaintStartOfLongText();
  // Has QLineEdit paint once more, so the scroll position it keeps for mouse clicks and drops
  // is the one of the start now shown.
  void CatchUpScroll();

  std::function<QString()> decimalSeparator_;
  bool qtPaintsOnly_ = false;  // a drag is over the box, or the scroll is being caught up
  bool scrollBehind_ = false;  // shown by PaintStartOfLongText since QLineEdit last painted
};

}  // namespace window
