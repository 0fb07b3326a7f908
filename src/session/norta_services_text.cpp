// Text and number routines.
#include "norta_services.h"

#include <QLocale>
#include <cmath>

namespace pcp::session {

QString SomenteDigitos(const QString& texto)
{
    QString digits;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

double TextoParaNumero(const QString& texto, double padrao)
{
    // Thousands separators are dropped; the rest must be a number written
    // with the locale's decimal separator.
    const QLocale locale;
    QString text = texto;
    text.remove(locale.groupSeparator());
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? value : padrao;
}

double ArredondaDecimais(int casas, double valor)
{
    const double scale = std::pow(10.0, casas);
    // std::nearbyint rounds halfway cases to even in the default mode.
    return std::nearbyint(valor * scale) / scale;
}

} // namespace pcp::session
