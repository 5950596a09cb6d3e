#pragma once
// What the window takes from its surroundings: the clock, the message box, the web browser and
// the save dialog. A test can replace any of them; the desktop's fill the rest.

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

#include "simulation/rules/random_source.h"

class QWidget;

namespace vantrel {

struct FormHooks {
  std::function<std::uint32_t()> Clock = MillisecondsSinceMidnightUtc;  // seeds the shuffles
  std::function<void(const QString&)> ShowMessage;  // empty: a modal message box
  std::function<void(const QUrl&)> OpenUrl;         // empty: the desktop's web browser
  std::function<QString()> AskImagePath;            // empty: a save dialog; "" for none
};

// `hooks` with every empty one replaced by the desktop's own, its dialogs over `window`.
FormHooks WithDesktopDefaults(FormHooks hooks, QWidget* window);

}  // namespace vantrel
