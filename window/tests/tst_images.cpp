// The images at the scale of the screen: the 1x drawings at 100 %, the 2x drawings above it,
// on the screen the window opens on and after it has moved to a screen of another ratio.
// Runs headless on two screens of ratio 1 and 2, both times QT_SCALE_FACTOR.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "window/controls.h"
#include "window/form1.h"
#include "window/tests/support.h"

using support::Child;
using window::Form1;
using window::PictureBox;

namespace {

struct Image {
  const char* box;       // the picture box that shows it
  const char* resource;  // the drawing's name (art/drawings.h)
  QSize size;            // of the 1x drawing, in logical pixels
};

const Image kImages[] = {
    {"Picture3", "banner", {432, 79}},       {"Picture6", "unit_kwh_m2_ev", {60, 19}},
    {"Picture7", "unit_gj_m2_ev", {53, 19}}, {"Picture5", "unit_m2", {26, 23}},
    {"Picture4", "unit_gj_ev", {60, 19}},
};

// The drawing for each device pixel ratio the screens have under the factors the test runs at:
// at 150 % the 2x drawing scaled down, at 300 % and 400 % scaled up.
struct Expected {
  qreal ratio;
  int scale;
};
constexpr Expected kExpected[] = {{1.0, 1}, {1.5, 2}, {2.0, 2}, {3.0, 2}, {4.0, 2}};

int ExpectedScale(qreal ratio) {
  const auto* row = std::find_if(std::begin(kExpected), std::end(kExpected),
                                 [ratio](const Expected& e) { return e.ratio == ratio; });
  if (row == std::end(kExpected)) qFatal("no expectation for the ratio %g", ratio);
  return row->scale;
}

QImage Compiled(const char* resource, int scale) {
  return window::CompiledImage(resource, scale);
}

// The image's pixels are the compiled ones themselves: a copy would cost the memory of the
// whole drawing again, as 32-bit pixels (4.6 MB for the 2x background).
bool InPlace(const QImage& image, const char* resource, int scale) {
  const art::Drawing* drawing = art::Find(resource, scale);
  return drawing != nullptr && image.constBits() == drawing->pixels;
}

// The drawing as Qt decodes it from its image in art/: the part the window shows, or the
// icon's frame of that size with the most colours.
QImage Decoded(const art::Drawing& drawing) {
  const QString name = QString::fromUtf8(drawing.name.data(), std::ssize(drawing.name));
  const QDir art(QStringLiteral(TARQUEN_ART_DIR));
  if (name.startsWith(QStringLiteral("logo"))) {
    // Qt gives every frame as 32-bit pixels: the deepest one has the most colours.
    const auto colours = [](const QImage& image) {
      QSet<QRgb> seen;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
      }
      return seen.size();
    };
    QImageReader reader(art.filePath(QStringLiteral("logo.ico")));
    QImage deepest;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
      const QImage frame = reader.read();
      if (frame.width() == drawing.width && colours(frame) > colours(deepest)) deepest = frame;
    }
    return deepest;
  }
  const QString suffix = drawing.scale == 2 ? QStringLiteral("@2x") : QString();
  const QString extension =
      name == QStringLiteral("background") ? QStringLiteral(".jpg") : QStringLiteral(".gif");
  return QImage(art.filePath(name + suffix + extension)).copy(0, 0, drawing.width, drawing.height);
}

// The bounding box of the dark pixels: the text and the logo's frame.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 96) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

QByteArray Describe(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toUtf8();
}

bool Near(const QRect& actual, const QRect& expected, int tolerance) {
  return std::abs(actual.left() - expected.left()) <= tolerance &&
         std::abs(actual.top() - expected.top()) <= tolerance &&
         std::abs(actual.right() - expected.right()) <= tolerance &&
         std::abs(actual.bottom() - expected.bottom()) <= tolerance;
}

// The box as it draws itself at the window's ratio, without its children (the banner holds
// the version label).
QImage Drawn(QWidget* box) {
  const qreal ratio = box->devicePixelRatioF();
  QPixmap pixmap((QSizeF(box->size()) * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::white);
  box->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return pixmap.toImage();
}

QRect Scaled(const QRect& r, qreal factor) {
  return QRectF(r.x() * factor, r.y() * factor, r.width() * factor, r.height() * factor)
      .toAlignedRect();
}

}  // namespace

class ImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void drawingsOfTheScreenOpenedOn();
  void drawnAtTheScreensPixels_data();
  void drawnAtTheScreensPixels();
  void twoTimesDrawingHasItsOwnDetail_data();
  void twoTimesDrawingHasItsOwnDetail();
  void followsTheWindowToAScreenOfAnotherRatio();
  void compiledAsTheImagesAre();

 private:
  // Every picture box and the background hold the drawing of this scale, and only that one.
  static void CheckScale(const Form1& form, int scale);
  // Moves the shown window onto `screen` and waits until it is drawn at that screen's ratio.
  static void MoveTo(Form1& form, QScreen* screen);

  QScreen* first_ = nullptr;   // ratio 1 times the factor, at the left
  QScreen* second_ = nullptr;  // ratio 2 times the factor, where the window opens
};

void ImagesTest::initTestCase() {
  // Both screens of two_screens.json, with the factor honoured: a run that silently fell
  // back to one screen or to 100 % would test nothing.
  const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
  const QList<QScreen*> screens = QGuiApplication::screens();
  QCOMPARE(screens.size(), 2);
  first_ = screens[0];
  second_ = screens[1];
  QCOMPARE(first_->devicePixelRatio(), factor);
  QCOMPARE(second_->devicePixelRatio(), 2 * factor);
}

void ImagesTest::CheckScale(const Form1& form, int scale) {
  for (const Image& image : kImages) {
    const QImage& picture = Child<PictureBox>(form, image.box)->Picture();
    QVERIFY2(picture.devicePixelRatio() == scale, image.box);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(image.size));
    // The compiled drawing of that scale itself, not the other one resized.
    QVERIFY2(picture == Compiled(image.resource, scale), image.box);
    QVERIFY2(InPlace(picture, image.resource, scale), image.box);
  }
  QCOMPARE(form.Background().Scale(), scale);
  QCOMPARE(form.Background().Size(), QSize(492, 584));
  if (scale == 2) {
    const QImage& background = form.Background().Image();
    QCOMPARE(background.devicePixelRatio(), qreal(scale));
    QCOMPARE(background.size(), QSize(492, 584) * scale);
    QVERIFY(InPlace(background, "background", scale));
    // One byte a pixel: as 32-bit pixels the background alone would take 4.6 MB.
    QCOMPARE(background.format(), QImage::Format_Indexed8);
  } else {
    // At 1x the rectangles of its colours, filled: no pixels kept at all.
    QVERIFY(form.Background().Image().isNull());
    QCOMPARE(form.Background().Flat().size, QSize(492, 584));
  }
}

void ImagesTest::MoveTo(Form1& form, QScreen* screen) {
  form.move(screen->geometry().topLeft() + QPoint(10, 10));
  QTRY_COMPARE(form.windowHandle()->screen(), screen);
  QTRY_COMPARE(form.devicePixelRatioF(), screen->devicePixelRatio());
}

void ImagesTest::drawingsOfTheScreenOpenedOn() {
  // The window opens at its designed place, on the second screen; the images are loaded for
  // that screen before the window exists, and not for the first, where a new widget sits.
  const Form1 form;
  QCOMPARE(QApplication::screenAt(form.geometry().center()), second_);
  CheckScale(form, ExpectedScale(second_->devicePixelRatio()));
}

void ImagesTest::drawnAtTheScreensPixels_data() {
  QTest::addColumn<int>("screen");
  QTest::newRow("first screen") << 0;
  QTest::newRow("second screen") << 1;
}

void ImagesTest::drawnAtTheScreensPixels() {
  QFETCH(int, screen);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  MoveTo(form, QGuiApplication::screens()[screen]);
  const qreal ratio = form.devicePixelRatioF();
  const int scale = ExpectedScale(ratio);
  CheckScale(form, scale);

  for (const Image& image : kImages) {
    auto* box = Child<PictureBox>(form, image.box);
    const QImage shown = Drawn(box);
    QCOMPARE(shown.size(), (QSizeF(box->size()) * ratio).toSize());
    // Placed from the top-left corner at the drawing's proportions, at any ratio.
    const QRect ink = InkBox(Compiled(image.resource, 1));
    QVERIFY2(Near(InkBox(shown), Scaled(ink, ratio), qCeil(2 * ratio)),
             image.box + (" " + Describe(InkBox(shown))) + " " + Describe(Scaled(ink, ratio)));
    if (ratio != scale) continue;
    // At the drawing's own scale, its pixels one for one, clipped to the box.
    const QImage drawing = Compiled(image.resource, scale)
                               .convertToFormat(shown.format())
                               .copy(QRect(QPoint(0, 0), shown.size()));
    QVERIFY2(shown == drawing, image.box);
  }
}

void ImagesTest::twoTimesDrawingHasItsOwnDetail_data() {
  QTest::addColumn<QByteArray>("resource");
  for (const Image& image : kImages) QTest::newRow(image.resource) << QByteArray(image.resource);
}

void ImagesTest::twoTimesDrawingHasItsOwnDetail() {
  QFETCH(QByteArray, resource);
  const QImage one = Compiled(resource.constData(), 1);
  const QImage two = Compiled(resource.constData(), 2);
  QCOMPARE(two.size(), one.size() * 2);

  // The same picture: its ink where the 1x drawing has it, twice as far out.
  // Hinting at 12 px and at 24 px may differ by a pixel or two of 1x.
  QVERIFY2(Near(InkBox(two), Scaled(InkBox(one), 2), 4),
           Describe(InkBox(two)) + " " + Describe(Scaled(InkBox(one), 2)));

  // A 1x drawing enlarged has every aligned 2x2 block of one colour; a drawing made at 2x has
  // edges running through the blocks, along the outlines of its text and logo.
  const QRgb ground = two.pixel(two.width() - 1, two.height() - 1);
  int blocksWithInk = 0;
  int blocksWithDetail = 0;
  for (int y = 0; y + 1 < two.height(); y += 2) {
    for (int x = 0; x + 1 < two.width(); x += 2) {
      const QRgb p[] = {two.pixel(x, y), two.pixel(x + 1, y), two.pixel(x, y + 1),
                        two.pixel(x + 1, y + 1)};
      if (std::all_of(std::begin(p), std::end(p), [ground](QRgb c) { return c == ground; })) {
        continue;
      }
      ++blocksWithInk;
      if (!std::all_of(std::begin(p), std::end(p), [&p](QRgb c) { return c == p[0]; })) {
        ++blocksWithDetail;
      }
    }
  }
  // Enlarged 1x drawings have none; the 2x drawings here have it in a fifth of the banner's
  // blocks (wide flat areas in the logo) and in nearly every block of the unit texts.
  QVERIFY2(blocksWithDetail * 8 >= blocksWithInk,
           qPrintable(QStringLiteral("%1 of %2 blocks").arg(blocksWithDetail).arg(blocksWithInk)));
}

void ImagesTest::followsTheWindowToAScreenOfAnotherRatio() {
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  for (QScreen* screen : {first_, second_, first_}) {
    MoveTo(form, screen);
    CheckScale(form, ExpectedScale(screen->devicePixelRatio()));
    const qreal ratio = screen->devicePixelRatio();
    const QImage banner = Drawn(Child<PictureBox>(form, "Picture3"));
    QVERIFY2(Near(InkBox(banner), Scaled(InkBox(Compiled("banner", 1)), ratio), qCeil(2 * ratio)),
             Describe(InkBox(banner)));
  }
}

void ImagesTest::compiledAsTheImagesAre() {
  // What the build made of each image holds every pixel as Qt decodes it: colours indexed,
  // alpha premultiplied and rectangles filled, nothing lost or shifted.
  for (const art::Drawing& drawing : art::Drawings()) {
    const QByteArray name = QByteArray(drawing.name.data(), std::ssize(drawing.name)) + "@" +
                            QByteArray::number(drawing.scale);
    const QImage decoded = Decoded(drawing);
    QVERIFY2(!decoded.isNull(), name.constData());
    QImage compiled;
    if (drawing.format == art::Format::Rects) {
      const window::FlatDrawing flat = window::CompiledFlatDrawing(drawing.name);
      compiled = QImage(flat.size, QImage::Format_RGB32);
      compiled.fill(flat.ground);
      QPainter painter(&compiled);
      for (const art::Rect& r : flat.rects) {
        painter.fillRect(QRect(r.x, r.y, r.width, r.height), QColor::fromRgb(r.rgb));
      }
    } else {
      compiled = window::CompiledImage(drawing.name, drawing.scale);
    }
    const auto format = QImage::Format_ARGB32_Premultiplied;
    QVERIFY2(compiled.convertToFormat(format) == decoded.convertToFormat(format), name.constData());
  }
}

QTEST_MAIN(ImagesTest)
#include "tst_images.moc"
