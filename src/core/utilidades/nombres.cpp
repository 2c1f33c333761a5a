/*
 * Compares and checks the names users give. antes orders names with a collator kept per thread.
 * clave reduces a name to the form that duplicates are compared in. revisar runs the empty, short,
 * long and duplicate checks in that order and returns the first that fails.
 */
#include "utilidades/nombres.h"

#include <QCollator>
#include <QLocale>

namespace nombres {

bool antes(const QString &a, const QString &b)
{
    // One collator per thread, rebuilt when the interface language changes.
    thread_local QCollator collator;
    thread_local QLocale idioma(QLocale::c());
    const QLocale actual;
    // The default QLocale is read on every call, and the collator is rebuilt only when that locale
    // differs from the one used last.
    if (actual != idioma) {
        idioma = actual;
        collator = QCollator(actual);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
    }
    const int r = collator.compare(a, b);
    // A collation tie, such as "food" against "Food", falls back to UTF-16 order, so sorting gives
    // the same result every time.
    return r != 0 ? r < 0 : a < b;
}

QString clave(const QString &nombre)
{
    return nombre.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool iguales(const QString &a, const QString &b)
{
    return clave(a) == clave(b);
}

qsizetype longitud(const QString &texto)
{
    // NFC joins a base letter with its combining accent, then UCS-4 counts code points, so "Ñ"
    // counts as one however it was typed.
    return texto.normalized(QString::NormalizationForm_C).toUcs4().size();
}

bool excede(const QString &nombre)
{
    return nombre.trimmed().size() > kLongitudMaxima;
}

Problema revisar(const QString &nombre, const QStringList &otros)
{
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty())
        return Problema::vacio;
    // The minimum is counted in characters, while excede counts UTF-16 units.
    if (longitud(limpio) < kLongitudMinima)
        return Problema::corto;
    if (excede(limpio))
        return Problema::largo;
    const QString k = clave(limpio);
    for (const QString &otro : otros)
        if (clave(otro) == k)
            return Problema::repetido;
    return Problema::ninguno;
}

} // namespace nombres
