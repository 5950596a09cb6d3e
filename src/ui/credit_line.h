#pragma once
// The credit line at the foot of the window and the page it opens.

#include <QString>
#include <QUrl>

namespace vantrel {

struct CreditLine {
  QString Text;
  QUrl Address;
};

// The address the build's setting means: a web address as it stands, or a path without a scheme
// (the default, the page installed with the program) taken from the folder above the program's,
// as `bin/..` is the place it was installed into, as a file: address.
QUrl CreditAddressOf(const QString& setting, const QString& programFolder);

// The text and address chosen when the program was built, the address from the running
// program's folder.
CreditLine BuiltInCreditLine();

// Only a page is ever handed to the desktop: an http or https address with a host, or a local
// HTML file that is there (not a folder, a program or any other file).
bool IsWebAddress(const QUrl& address);
bool IsLocalHtmlPage(const QUrl& address);

}  // namespace vantrel
