#pragma once
// Tab captions with less room at their sides, so that four of them fit across the report pages.

class QTabBar;

namespace vantrel {

// Gives the tabs 10 pixels beside their captions, all told, in place of the style's own.
void UseCompactTabs(QTabBar& tabs);

}  // namespace vantrel
