/*
 * Keeps the current language code and the two installed translators in function-local statics, so
 * aplicar can remove and delete the previous pair before installing new ones. resolver reduces any
 * code to "es" or "en"; aplicar records that result, reloads the translations and sets the default
 * QLocale; actual and esEspanol report the recorded code, which is "en" until aplicar first runs.
 */
#include "preferencias/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace idioma {

namespace {
QTranslator *&traductorApp()
{
    static QTranslator *t = nullptr;
    return t;
}
QTranslator *&traductorQt()
{
    static QTranslator *t = nullptr;
    return t;
}
QString &codigoActual()
{
    static QString c = QStringLiteral("en");
    return c;
}
} // namespace

QString resolver(const std::optional<QString> &codigo)
{
    // Only the language part counts: "es_AR" and "ES-419" give "es"; no code means the system
    // locale's name; anything else, "fr" or empty, gives "en".
    const QString c = codigo.value_or(QLocale::system().name()).toLower().split(QRegularExpression(QStringLiteral("[_-]"))).first();
    return c == QLatin1String("es") ? QStringLiteral("es") : QStringLiteral("en");
}

void aplicar(const std::optional<QString> &codigo)
{
    const QString c = resolver(codigo);
    codigoActual() = c;
    for (QTranslator **t : {&traductorApp(), &traductorQt()}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    if (c == QLatin1String("es")) {
        traductorApp() = new QTranslator;
        // A translator that fails to load stays allocated but uninstalled; the next aplicar still
        // deletes it.
        if (traductorApp()->load(QStringLiteral(":/i18n/ordavi_es.qm")))
            QCoreApplication::installTranslator(traductorApp());
        traductorQt() = new QTranslator;
        if (traductorQt()->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traductorQt());
        QLocale::setDefault(QLocale(QLocale::Spanish));
    } else {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
}

QString actual()
{
    return codigoActual();
}

bool esEspanol()
{
    return codigoActual() == QLatin1String("es");
}

} // namespace idioma
