#pragma once
// The window's widgets as it makes them: each named (for tests and style sheets), with a name
// for screen readers, at a fixed place in its parent; and the text boxes the run writes into.

#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cassert>
#include <iterator>
#include <string_view>

#include "reports/statistics_reports.h"
#include "simulation/list/list_sink.h"

class QAbstractScrollArea;
class QButtonGroup;
class QCheckBox;
class QColor;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vantrel {

// One item of a group of radio buttons: its caption and what choosing it means.
template <class Value>
struct Choice {
  const char* Label;
  Value Meaning;
};

// The captions of a group's items (a table of Choice), in order.
template <class Choices>
QStringList ChoiceLabels(const Choices& choices) {
  QStringList labels;
  for (const auto& choice : choices) labels.append(QString::fromUtf8(choice.Label));
  return labels;
}

// What the checked item of `choices` means, or `none` when no item is checked (-1).
template <class Choices, class Value>
Value ChosenMeaning(const Choices& choices, int checkedItem, Value none) {
  if (checkedItem < 0) return none;
  assert(checkedItem < static_cast<int>(std::size(choices)));
  return choices[checkedItem].Meaning;
}

QString FromUtf8(std::string_view text);

// Names the widget, gives it its accessible name and puts it at `place` in its parent.
void PlaceWidget(QWidget& widget, const char* name, const QString& accessibleName,
                 const QRect& place);
template <class Widget>
Widget* Place(Widget* widget, const char* name, const QString& accessibleName, const QRect& place) {
  PlaceWidget(*widget, name, accessibleName, place);
  return widget;
}

void SetTextColour(QWidget& widget, const QColor& colour);

// A box of wrapped plain text with no horizontal bar, which Tab leaves as every other control.
QPlainTextEdit* NewTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                           const QRect& place, Qt::ScrollBarPolicy verticalBar);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place);
// A titled group of radio items laid out in columns, filled column by column; the item index
// is the button id.
QGroupBox* NewRadioGroup(QWidget* parent, const char* name, const QString& title,
                         const QStringList& items, int columns, int checkedItem, const QRect& place,
                         QButtonGroup*& itemGroup);
QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place, bool checked);
QWidget* NewTabSheet(QTabWidget* pages, const char* name, const QString& caption);

void ScrollToTop(QAbstractScrollArea& box);
// The run and the replay write their lines straight into a text box.
ListSink BoxSink(QPlainTextEdit& box);
void ShowLines(QPlainTextEdit& box, const ReportLines& lines);

}  // namespace vantrel
