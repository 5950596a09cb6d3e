#pragma once
// The credit line at the foot of the window and the web page it opens.

#include <QString>
#include <QUrl>

namespace vantrel {

struct CreditLine {
  QString Text;
  QUrl Address;
};

// The text and address chosen when the program was built.
CreditLine BuiltInCreditLine();

// Only a web page is ever handed to the desktop: an http or https address with a host.
bool IsWebAddress(const QUrl& address);

}  // namespace vantrel
