/*
 * Creates the window's controls and fills its text boxes. Text boxes, buttons, radio groups and
 * check boxes are made under their parent and passed through Place, which sets names and geometry
 * together; a tab sheet gets only its names, because the tab widget owns and sizes its pages. Text
 * from the run arrives as UTF-8 and goes through FromUtf8, line by line in the sink from BoxSink
 * or as one block in ShowLines.
 */
#include "widget_kit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cassert>

namespace vantrel {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PlaceWidget(QWidget& widget, const char* name, const QString& accessibleName,
                 const QRect& place) {
  widget.setObjectName(QLatin1String(name));
  widget.setAccessibleName(accessibleName);
  widget.setGeometry(place);
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  // Labels, buttons and text boxes draw their text with different palette roles, so one colour has
  // to go into all three.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(role, colour);
  widget.setPalette(palette);
}

QPlainTextEdit* NewTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                           const QRect& place, Qt::ScrollBarPolicy verticalBar) {
  auto* box = Place(new QPlainTextEdit(parent), name, accessibleName, place);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setVerticalScrollBarPolicy(verticalBar);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setTabChangesFocus(true);
  return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
  return Place(new QPushButton(caption, parent), name, caption, place);
}

QGroupBox* NewRadioGroup(QWidget* parent, const char* name, const QString& title,
                         const QStringList& items, int columns, int checkedItem, const QRect& place,
                         QButtonGroup*& itemGroup) {
  assert(columns >= 1 && checkedItem < items.size());
  auto* group = Place(new QGroupBox(title, parent), name, title, place);
  // A child of the group box, so it is destroyed with it; the caller's pointer is valid only as
  // long as the box lives.
  itemGroup = new QButtonGroup(group);
  auto* layout = new QGridLayout(group);
  layout->setContentsMargins(8, 2, 8, 2);
  layout->setVerticalSpacing(0);
  // Rounded up so that the items fit: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, with items 0
  // to 2 in the first column and 3 and 4 in the second.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], group);
    item->setAccessibleName(items[i]);
    // A negative checkedItem matches no index and leaves the whole group unchecked.
    item->setChecked(i == checkedItem);
    itemGroup->addButton(item, i);
    layout->addWidget(item, i % rows, i / rows);
  }
  return group;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place, bool checked) {
  auto* box = Place(new QCheckBox(caption, parent), name, caption, place);
  box->setChecked(checked);
  return box;
}

QWidget* NewTabSheet(QTabWidget* pages, const char* name, const QString& caption) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QLatin1String(name));
  sheet->setAccessibleName(caption);
  pages->addTab(sheet, caption);
  return sheet;
}

void ScrollToTop(QAbstractScrollArea& box) {
  box.verticalScrollBar()->setValue(box.verticalScrollBar()->minimum());
}

// The three callbacks hold a reference to the box, so the box must outlive the sink and each copy
// of it.
ListSink BoxSink(QPlainTextEdit& box) {
  ListSink sink;
  sink.ListCleared = [&box] { box.clear(); };
  sink.ListLineAdded = [&box](std::string_view line) { box.appendPlainText(FromUtf8(line)); };
  sink.ListScrolledToTop = [&box] { ScrollToTop(box); };
  return sink;
}

void ShowLines(QPlainTextEdit& box, const ReportLines& lines) {
  QStringList text;
  for (const std::string& line : lines) text.append(FromUtf8(line));
  // Newlines go between lines only, so no empty line follows the last one; an empty report empties
  // the box.
  box.setPlainText(text.join(QLatin1Char('\n')));
}

}  // namespace vantrel
