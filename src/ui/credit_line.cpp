/*
 * Turns the built-in credit settings into a CreditLine and tells web addresses from others.
 */
#include "credit_line.h"

#include "credit_settings.h"

namespace vantrel {

CreditLine BuiltInCreditLine() {
  return CreditLine{QString::fromUtf8(kCreditTextSetting),
                    QUrl(QString::fromUtf8(kCreditAddressSetting), QUrl::StrictMode)};
}

// QUrl lowercases the scheme, so "HTTPS" passes; "mailto:" fails.
bool IsWebAddress(const QUrl& address) {
  const QString scheme = address.scheme();
  return address.isValid() && !address.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace vantrel
