/*
 * Factory helpers that each return a new, parentless QLabel in a theme font. secundaria, titulo
 * and parrafo build on texto, adding the secondary "rol" property, bold weight or word wrap.
 * parrafoEspaciado wraps parrafo's text in an HTML div that sets the line height.
 */
#include "ui/widgets/etiquetas.h"

namespace etiquetas {

QLabel *texto(const QString &texto, EstiloTexto estilo, const QString &nombreObjeto, bool negrita)
{
    auto *l = new QLabel(texto);
    QFont f = AppTheme::fuente(estilo);
    if (negrita)
        f.setWeight(QFont::Bold);
    l->setFont(f);
    // An empty name leaves the object name unset.
    if (!nombreObjeto.isEmpty())
        l->setObjectName(nombreObjeto);
    return l;
}

QLabel *secundaria(const QString &textoEtiqueta, EstiloTexto estilo, const QString &nombreObjeto)
{
    auto *l = texto(textoEtiqueta, estilo, nombreObjeto);
    l->setProperty("rol", QStringLiteral("secundario"));
    return l;
}

QLabel *titulo(const QString &textoTitulo, EstiloTexto estilo, const QString &nombreObjeto)
{
    auto *l = texto(textoTitulo, estilo, nombreObjeto, true);
    l->setWordWrap(true);
    return l;
}

QLabel *parrafo(const QString &textoParrafo, EstiloTexto estilo, const QString &nombreObjeto)
{
    auto *l = secundaria(textoParrafo, estilo, nombreObjeto);
    l->setWordWrap(true);
    return l;
}

QLabel *parrafoEspaciado(const QString &textoParrafo, EstiloTexto estilo, int interlineado, const QString &nombreObjeto)
{
    // The text is HTML-escaped before it goes into the div, so any markup characters in it show
    // literally. For example, interlineado 150 gives "line-height: 150%".
    auto *l = parrafo(QStringLiteral("<div style=\"line-height: %1%;\">%2</div>").arg(interlineado).arg(textoParrafo.toHtmlEscaped()), estilo,
                      nombreObjeto);
    l->setTextFormat(Qt::RichText);
    l->setAccessibleName(textoParrafo);
    return l;
}

} // namespace etiquetas
