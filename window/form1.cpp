#include "window/form1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <variant>

#include "window/placement.h"
#include "window/qt_strings.h"
#include "window/window_hints.h"

namespace window {

// The window is built from the layout table shared with the web page.
using namespace ::layout;

namespace {

QColor ToQColor(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// The icon only in the sizes a window icon is drawn at; the desktop's own come from its theme.
constexpr std::array<std::string_view, 3> kIconImages{"logo16", "logo32", "logo48"};

// Qt's line edit lays its text out in the application's font before it takes its own, which
// loads and shapes a face the window never shows. While one of these lives the window's face
// stands in; after it the warning box and the menus have the desktop's again. QGuiApplication's
// setter, as QApplication's would also drop the fonts a desktop theme gives menus, tooltips and
// message boxes.
class ApplicationFontStandIn {
 public:
  explicit ApplicationFontStandIn(const QFont& font) : previous_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
  }
  ~ApplicationFontStandIn() { QGuiApplication::setFont(previous_); }
  ApplicationFontStandIn(const ApplicationFontStandIn&) = delete;
  ApplicationFontStandIn& operator=(const ApplicationFontStandIn&) = delete;

 private:
  QFont previous_;
};

// Shows a result in its cell without cutting it. A text wider than the cell (the largest
// accepted inputs give "5399,9995"; absurd ones give exponents) is drawn in a smaller size,
// and its tooltip repeats it in full.
void ShowFitting(QLabel* label, const QString& text, const QFont& designed) {
  QFont font = designed;
  const int available = label->contentsRect().width();
  while (font.pixelSize() > form::kSmallestResultPixelSize &&
         QFontMetrics(font).horizontalAdvance(text) > available) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  label->setFont(font);
  label->setToolTip(font == designed ? QString() : text);
  label->setText(text);
}

QFont MakeFont(const FaceStyle& style) {
  // Only installed faces are named: Qt looks a missing family up through the platform's
  // fallbacks, which costs more at start-up than drawing the whole window.
  static const QStringList installed = QFontDatabase::families();
  QStringList families;
  for (std::string_view family : style.families) {
    const QString name = ToQString(family);
    if (installed.contains(name) && !families.contains(name)) families << name;
  }
  if (families.isEmpty()) families << ToQString(style.families.back());
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  // Pixel sizes keep the layout independent of the display's reported DPI.
  font.setPixelSize(style.pixelSize);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

Qt::Alignment ToQtAlignment(Align align) {
  switch (align) {
    case Align::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Left:
    case Align::LeftWrap:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

QAccessible::Role ToQtRole(form::Role role) {
  switch (role) {
    case form::Role::Window:
      return QAccessible::Window;
    case form::Role::Group:
      return QAccessible::Grouping;
    case form::Role::Image:
      return QAccessible::Graphic;
    case form::Role::TextBox:
      return QAccessible::EditableText;
    case form::Role::Button:
      return QAccessible::PushButton;
    case form::Role::Separator:
      return QAccessible::Separator;
    case form::Role::Label:
      break;
  }
  return QAccessible::StaticText;
}

QWidget* CreateControl(const Control& control, QWidget* container) {
  const QString text = QString::fromStdString(form::StartText(control.id));
  switch (control.kind) {
    case Kind::Picture: {
      auto* box = new PictureBox(container, control.sunkenFrame, form::RoleOf(control.id));
      if (!control.image.empty()) box->SetPicture(control.image);
      return box;
    }
    case Kind::Label: {
      auto* label = new QLabel(container);
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setAlignment(ToQtAlignment(control.align));
      label->setWordWrap(control.align == Align::LeftWrap);
      return label;
    }
    case Kind::TextBox: {
      auto* edit = new TextBox(text, container);
      edit->setAlignment(Qt::AlignCenter);
      edit->setMaxLength(std::numeric_limits<int>::max());  // the default stops at 32767
      return edit;
    }
    case Kind::Button: {
      // The caption's "&" gives the button the model's access key, Alt and its letter.
      auto* button = new QPushButton(text, container);
      // Enter presses the focused button. The window is no dialog, so no button is the
      // default one and Enter in a text box starts nothing.
      button->setAutoDefault(true);
      button->setDefault(false);
      return button;
    }
    case Kind::Window:
    case Kind::Line:
      break;  // the window itself; rules are drawn by their panel
  }
  return nullptr;
}

// Roles that tell a screen reader what the boxes are, as the model says: the window a window,
// a panel a group of controls, a picture box that only shows an image an image. Qt would take
// them all for plain frames.
QAccessibleInterface* AccessibleWithRole(const QString& key, QObject* object) {
  if (key == QLatin1String("window::Form1")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 ToQtRole(form::RoleOf(layout::Id::Form1)));
  }
  if (key == QLatin1String("window::PictureBox")) {
    auto* box = static_cast<PictureBox*>(object);
    return new QAccessibleWidget(box, ToQtRole(box->AccessibleRole()));
  }
  return nullptr;
}

}  // namespace

QString SystemDecimalPoint() {
  return QLocale::system().decimalPoint();
}

Form1::Form1(QWidget* parent, std::function<QString()> decimalPoint)
    : QWidget(parent), decimalPoint_(std::move(decimalPoint)) {
  QAccessible::installFactory(AccessibleWithRole);  // installed once however often called
  controls_[util::IndexOf(Id::Form1)] = this;
  setObjectName(ToQString(kWindow.name));
  setWindowTitle(ToQString(form::kCaption));
  // MSWindowsFixedSizeDialogHint: the thin frame Windows gives a window of fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsToPixels(kWindow.width), TwipsToPixels(kWindow.height));
  setFont(MakeFont(FaceStyleOf(Face::Default)));
  QIcon icon;
  for (std::string_view image : kIconImages) {
    icon.addPixmap(QPixmap::fromImage(CompiledImage(image)));
  }
  setWindowIcon(icon);
  // Placed first: until the window exists, its ratio is that of the screen at its place, so
  // the images are loaded for the screen it opens on.
  KeepOnScreen();
  background_ = Artwork(kWindow.image);
  background_.Fit(devicePixelRatioF());

  CreateControls();
  SetFocusOrder();
  BindFields();
  AddPanelActions();
  ConnectButtons();
  Form_Load();
}

void Form1::CreateControls() {
  // Each face is made once. A control in the default face inherits the window's font, so only
  // the other faces are set on their controls.
  std::array<QFont, kFaces.size()> fonts;
  std::ranges::transform(kFaces, fonts.begin(), MakeFont);
  const ApplicationFontStandIn standIn(font());

  for (const layout::Control& control : kControls) {
    if (control.kind == Kind::Window) continue;
    QWidget* container = Control(control.parent);
    if (control.kind == Kind::Line) {
      // A one-pixel child widget would vanish at fractional scale factors; the panel draws
      // its rules snapped to device pixels instead.
      static_cast<PictureBox*>(container)->AddRule(QRect(
          TwipsToPixels(control.left), TwipsToPixels(control.top),
          std::max(1, TwipsToPixels(control.width)), std::max(1, TwipsToPixels(control.height))));
      continue;
    }
    QWidget* widget = CreateControl(control, container);
    widget->setObjectName(ToQString(control.name));
    if (control.index >= 0) widget->setProperty("index", control.index);
    if (control.face != Face::Default) widget->setFont(fonts[util::IndexOf(control.face)]);

    // Places are relative to the container's inner area, inside its border.
    const auto* frame = qobject_cast<const QFrame*>(container);
    const int inset = frame != nullptr ? frame->frameWidth() : 0;
    widget->setGeometry(inset + TwipsToPixels(control.left), inset + TwipsToPixels(control.top),
                        std::max(1, TwipsToPixels(control.width)),
                        std::max(1, TwipsToPixels(control.height)));

    QPalette palette = widget->palette();
    if (control.kind == Kind::TextBox) {
      // A text box keeps the usual field and border colours, not its panel's.
      palette.setColor(QPalette::Window, QApplication::palette(widget).color(QPalette::Window));
    }
    if (control.fill == Fill::Panel) {
      palette.setColor(QPalette::Window, ToQColor(kPanelColour));
      widget->setAutoFillBackground(true);
    }
    if (control.kind == Kind::Label) {
      // Labels stand on the fixed yellow panels and orange images, so they keep the dark
      // text of the usual scheme: a dark scheme's light text would vanish there.
      palette.setColor(QPalette::WindowText, ToQColor(InkColour(control.ink)));
    }
    widget->setPalette(palette);

    // A label says what its text says; every other control is called what the model calls it.
    if (control.kind != Kind::Label) {
      widget->setAccessibleName(QString::fromStdString(form::SpokenName(control.id)));
    }
    controls_[util::IndexOf(control.id)] = widget;
  }
}

void Form1::SetFocusOrder() {
  for (std::size_t i = 1; i < form::kFocusChain.size(); ++i) {
    setTabOrder(Control(form::kFocusChain[i - 1]), Control(form::kFocusChain[i]));
  }
}

void Form1::BindFields() {
  for (const calc::Field field : calc::kFields) {
    auto* box = static_cast<TextBox*>(Control(form::IdOf(field)));
    box->setAccessibleName(QString::fromStdString(form::SpokenName(form::IdOf(field))));
    // The keypad's decimal key types the separator the calculation will read.
    box->SetDecimalSeparator([this] {
      return QString::fromStdString(
          form::UsableNumberFormat(decimalPoint_().toStdString()).decimalSeparator);
    });
    texts_[util::IndexOf(field)] = box;
  }
  for (const calc::ResultLabel label : calc::kResultLabels) {
    results_[util::IndexOf(label)] = static_cast<QLabel*>(Control(form::IdOf(label)));
  }
  resultFont_ = results_.front()->font();
}

void Form1::AddPanelActions() {
  for (const form::PanelAction& entry : form::kPanelActions) {
    void (Form1::*slot)() = nullptr;
    switch (entry.command) {
      case form::Command::Copy:
        slot = &Form1::CopyResults;
        break;
      case form::Command::Print:
        slot = &Form1::PrintReport;
        break;
      case form::Command::Batch:
        slot = &Form1::ComputeTable;
        break;
      case form::Command::Calculate:
      case form::Command::Exit:
      case form::Command::CopyLink:
      case form::Command::ShareLink:
      case form::Command::Restart:
      case form::Command::None:
        continue;  // the buttons' own, or a face with an address's
    }
    // One action serves the shortcut anywhere in the window and the menu of the panels.
    const form::Chord chord = entry.chord;
    auto* action = new QAction(ToQString(entry.text), this);
    action->setShortcut(ShortcutOf(chord));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    for (const Id panel : form::kPanelsWithMenu) {
      Control(panel)->addAction(action);
      Control(panel)->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
  }
}

void Form1::ConnectButtons() {
  connect(static_cast<QPushButton*>(Control(Id::Command1)), &QPushButton::clicked, this,
          &Form1::Command1_Click);
  connect(static_cast<QPushButton*>(Control(Id::Command2)), &QPushButton::clicked, this,
          &Form1::Command2_Click);
}

void Form1::KeepOnScreen() {
  // The designed place is the inner area's. The frame's size is known only once the window
  // is on the screen; until then the inner size stands for it, and PlaceOnceFramed places the
  // window again.
  PlaceOnScreen(*this, QPoint(TwipsToPixels(kWindow.left), TwipsToPixels(kWindow.top)));
}

void Form1::Form_Load() {
  Play(session_.Load(decimalPoint_().toStdString()));
}

void Form1::Command1_Click() {
  form::Inputs typed;
  for (const calc::Field field : calc::kFields) typed[util::IndexOf(field)] = GetText(field);
  Play(session_.Click(typed, decimalPoint_().toStdString()));
}

void Form1::Command2_Click() {
  Play(session_.Exit());
}

void Form1::Play(const form::Outcome& outcome) {
  for (const form::Step& step : outcome.steps) {
    std::visit([this](const auto& each) { Apply(each); }, step);
  }
}

void Form1::Apply(const form::BeginStep& /*step*/) {
  // The window never shows the ended note: it closes, and the program with it.
}

void Form1::Apply(const form::FillStep& step) {
  for (const calc::Field field : calc::kFields) SetText(field, step.texts[util::IndexOf(field)]);
}

void Form1::Apply(const form::FocusStep& step) {
  // Each box gives the focus back to where it was when the box opened.
  if (const Id* id = std::get_if<Id>(&step.target)) Control(*id)->setFocus(Qt::OtherFocusReason);
}

void Form1::Apply(const form::BoxStep& step) {
  ShowWarning(step.message);
}

void Form1::Apply(const form::ResetStep& step) {
  SetText(step.field, step.text);
}

void Form1::Apply(const form::ResultsStep& step) {
  for (const calc::ResultLabel label : calc::kResultLabels) {
    ShowResult(label, step.texts[util::IndexOf(label)], step.spoken[util::IndexOf(label)]);
  }
}

void Form1::Apply(const form::ToolTipsStep& step) {
  for (std::size_t i = 0; i < form::kCarrierLabels.size(); ++i) {
    Control(form::kCarrierLabels[i].label)->setToolTip(QString::fromStdString(step.texts[i]));
  }
}

void Form1::Apply(const form::LinkStep& /*step*/) {
  // A window has no address to carry the inputs.
}

void Form1::Apply(const form::EndStep& /*step*/) {
  close();
}

void Form1::Apply(const form::ShowStep& /*step*/) {
  // The window shows every control at once; only the column has a part off the screen.
}

void Form1::Apply(const form::AnnounceStep& /*step*/) {
  // Only the column's calculations are announced: the window's results are all on show.
}

std::string Form1::GetText(calc::Field field) const {
  return texts_[util::IndexOf(field)]->text().toStdString();
}

void Form1::SetText(calc::Field field, const std::string& text) {
  texts_[util::IndexOf(field)]->setText(QString::fromStdString(text));
}

void Form1::SetCaption(calc::ResultLabel label, const std::string& text) {
  ShowResult(label, text, form::SpokenResult(label, text));
}

void Form1::ShowResult(calc::ResultLabel label, const std::string& text,
                       const std::string& spoken) {
  QLabel* cell = results_[util::IndexOf(label)];
  ShowFitting(cell, QString::fromStdString(text), resultFont_);
  // A label with a name of its own no longer reads out its text: the name carries the value.
  cell->setAccessibleName(QString::fromStdString(spoken));
}

QString Form1::ResultsTable() const {
  return QString::fromStdString(session_.Showing().copy);
}

void Form1::CopyResults() {
  QGuiApplication::clipboard()->setText(ResultsTable());
}

void Form1::ShowWarning(const std::string& message) {
  QMessageBox box(QMessageBox::Warning, ToQString(form::kWarningTitle),
                  QString::fromStdString(message), QMessageBox::Ok, this);
  // The box sets its own fixed size from its layout when it shows, so a minimum width on the
  // box would be overridden; one on the button row, which spans the layout, is kept.
  if (auto* buttons = box.findChild<QDialogButtonBox*>(); buttons != nullptr && box.layout()) {
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(form::kWarningMinimumWidth - margins.left() - margins.right());
  }
  box.exec();
  // Some window managers (and none at all) leave the focus elsewhere after a modal closes.
  activateWindow();
}

bool Form1::event(QEvent* event) {
  if (IsRatioChange(*event) && background_.Fit(devicePixelRatioF())) {
    update();
  }
  return QWidget::event(event);
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
  PlaceOnceFramed();
  background_.Fit(devicePixelRatioF());  // as PictureBox: the screen painted on decides
  QPainter painter(this);
  background_.Draw(painter, QPoint(0, 0));
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  AllowOnlyMoveAndClose(windowHandle());  // before the window is mapped
  WatchFrame(windowHandle(), [this] { PlaceOnceFramed(); });
}

void Form1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  PlaceOnceFramed();
}

void Form1::PlaceOnceFramed() {
  // The window manager's frame is known only after it has framed the window. Once it is, the
  // window is placed once more with the frame's true size: the inner area at the designed
  // place, and a frame wider or taller than the space left there does not hang off the
  // screen. A manager that moves the inner area when it frames it says so with a move; one
  // that leaves it in place has framed it by the first paint.
  if (!placedWithFrame_ && windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()) {
    placedWithFrame_ = true;
    KeepOnScreen();
  }
}

void Form1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A fixed-size window never fills the screen, whatever asks for it.
  constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (event->type() == QEvent::WindowStateChange && (windowState() & kLarge) != 0) {
    setWindowState(windowState() & ~kLarge);
  }
}

}  // namespace window
