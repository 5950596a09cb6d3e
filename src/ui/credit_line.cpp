/*
 * Resolves the built-in credit setting to an address when the window is made; the two checks run
 * at each click, so a page deleted since then isn't opened.
 */
#include "credit_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "credit_settings.h"

namespace vantrel {

QUrl CreditAddressOf(const QString& setting, const QString& programFolder) {
  const QUrl address(setting, QUrl::StrictMode);
  // An empty setting gives an empty, invalid address, which both checks below refuse.
  if (!address.scheme().isEmpty() || setting.isEmpty()) return address;
  // With the program in /opt/v/bin, "doc/a.html" becomes /opt/v/doc/a.html.
  return QUrl::fromLocalFile(QDir::cleanPath(programFolder + QStringLiteral("/../") + setting));
}

CreditLine BuiltInCreditLine() {
  return CreditLine{QString::fromUtf8(kCreditTextSetting),
                    CreditAddressOf(QString::fromUtf8(kCreditAddressSetting),
                                    QCoreApplication::applicationDirPath())};
}

bool IsWebAddress(const QUrl& address) {
  // QUrl lowercases the scheme, so "HTTP" matches too.
  const QString scheme = address.scheme();
  return address.isValid() && !address.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool IsLocalHtmlPage(const QUrl& address) {
  if (!address.isValid() || !address.isLocalFile() || !address.host().isEmpty()) return false;
  const QFileInfo page(address.toLocalFile());
  // Only the last suffix counts: "a.html.sh" fails, "A.HTML" passes.
  return page.isFile() && page.suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

}  // namespace vantrel
