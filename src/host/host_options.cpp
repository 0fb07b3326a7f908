/*
 * Reads the host's command line into HostOptions, skipping the program name at index 0. It stops
 * at the first bad argument and puts a Portuguese message in error; any options read before that
 * point stay filled in.
 */
#include "host_options.h"

namespace pcp::host {

bool parseOptions(const QStringList& arguments, HostOptions& options, QString& error)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Takes the next argument as the option's value by advancing the shared loop index, so a
        // value is never read again as an option. An option given last fails with a missing-value
        // error.
        auto value = [&](QString& out) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("falta o valor de %1").arg(arg);
                return false;
            }
            out = arguments[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--db")) {
            if (!value(options.conninfo))
                return false;
        } else if (arg == QLatin1String("--lang")) {
            if (!value(text))
                return false;
            // --lang appends a LANGUAGE parameter at its own position among the --param entries.
            options.sessionParameters.emplace_back(QStringLiteral("LANGUAGE"), text);
        } else if (arg == QLatin1String("--param")) {
            if (!value(text))
                return false;
            // Splits at the first '='. A leading '=' or no '=' at all is rejected, while an empty
            // value such as "NAME=" is accepted. For example, "DEFAULT COMPANY=3" becomes the pair
            // ("DEFAULT COMPANY", "3").
            const qsizetype eq = text.indexOf(u'=');
            if (eq <= 0) {
                error = QStringLiteral("--param espera NOME=VALOR: %1").arg(text);
                return false;
            }
            options.sessionParameters.emplace_back(text.left(eq), text.mid(eq + 1));
        } else if (arg == QLatin1String("--modal")) {
            options.modal = true;
        } else if (arg == QLatin1String("--screenshot")) {
            if (!value(options.screenshotPath))
                return false;
        } else if (arg == QLatin1String("--module")) {
            if (!value(options.modulePath))
                return false;
        } else {
            error = QStringLiteral("opção desconhecida: %1").arg(arg);
            return false;
        }
    }
    return true;
}

} // namespace pcp::host
