/*
 * Turns one line typed in the command bar into a ResultadoComando. The inner ejecutar asks
 * AsistenteRapido to interpret the text and branches on the kind of intent. A transaction is
 * validated by HerramientasIA and written only if the proposal confirmation says yes. A question
 * is computed and turned into a sentence. A "delete last" intent fetches the newest transaction
 * and deletes it only after the deletion confirmation. ejecutarComando wraps the whole path, so
 * any exception that escapes is logged to the debug output and turned into the not-understood
 * result.
 */
#include "features/ia/comando_asistente.h"

#include "database/errores.h"
#include "features/ia/formato_consulta.h"
#include "ui/navegacion/texto_error.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Translates under the summary screen's context, so these strings share that screen's
// translations.
QString tr_(const char *texto)
{
    return QCoreApplication::translate("PantallaResumenInteligente", texto);
}

ResultadoComando noEntendido()
{
    return {ResultadoComando::Tipo::noEntendido, textoNoEntendido()};
}

ResultadoComando ejecutar(const QString &texto, const ConfirmacionesComando &confirmar,
                          const AsistenteRapido::NombreMostrado &nombreMostrado)
{
    const AsistenteRapido asistente(nombreMostrado);
    const Interpretacion interpretacion = asistente.interpretar(texto);

    if (const auto *t = std::get_if<IntencionTransaccion>(&interpretacion)) {
        const HerramientasIA herramientas(nombreMostrado);
        const ResultadoValidacion v = herramientas.validarCrearTransaccion(t->argumentos);
        // With no proposal, an amount that is unreadable or not positive counts as not understood.
        // Every other amount error is reported by its own money-rule message.
        if (!v.propuesta) {
            // An amount the money rules refuse is understood: say which rule.
            if (v.errorMonto && *v.errorMonto != dinero::ErrorMonto::ilegible && *v.errorMonto != dinero::ErrorMonto::noPositivo)
                return {ResultadoComando::Tipo::montoRechazado, dinero::mensaje(*v.errorMonto)};
            return noEntendido();
        }
        // A missing callback counts as a no, so nothing is written without an answer.
        if (!confirmar.propuesta || !confirmar.propuesta(*v.propuesta))
            return {ResultadoComando::Tipo::cancelada, {}};
        // The write's exception is caught here so it becomes Tipo::error. If it reached the outer
        // catch, it would end as "not understood".
        try {
            herramientas.ejecutarPropuesta(*v.propuesta);
        } catch (const std::exception &e) {
            // The user said yes: a failed write is not a misunderstanding.
            return {ResultadoComando::Tipo::error,
                    tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Error saving: %1")).arg(textoErrorPantalla(e))};
        }
        return {ResultadoComando::Tipo::guardada, tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Transaction saved"))};
    }
    if (const auto *c = std::get_if<IntencionConsulta>(&interpretacion))
        return {ResultadoComando::Tipo::respuesta, formatearConsulta(asistente.calcular(*c))};
    if (std::holds_alternative<IntencionBorrarUltima>(interpretacion)) {
        const std::optional<Transaccion> ultima = asistente.ultimaTransaccion();
        // A transaction with no id cannot be deleted, so it is reported the same way as having
        // none.
        if (!ultima || !ultima->id)
            return {ResultadoComando::Tipo::sinTransacciones,
                    tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "No transactions to delete"))};
        if (!confirmar.borrado || !confirmar.borrado(*ultima))
            return {ResultadoComando::Tipo::cancelada, {}};
        // Same as the save: a failed deletion after a yes is reported as an error, with the
        // screen's wording of the exception.
        try {
            asistente.borrar(*ultima->id);
        } catch (const std::exception &e) {
            return {ResultadoComando::Tipo::error,
                    tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Error deleting: %1")).arg(textoErrorPantalla(e))};
        }
        return {ResultadoComando::Tipo::borrada, tr_(QT_TRANSLATE_NOOP("PantallaResumenInteligente", "Transaction deleted"))};
    }
    // Reached by any interpretation that is neither a transaction, a query nor a delete-last
    // intent.
    return noEntendido();
}

} // namespace

ResultadoComando ejecutarComando(const QString &texto, const ConfirmacionesComando &confirmar,
                                 const AsistenteRapido::NombreMostrado &nombreMostrado)
{
    // Catches everything, including non-standard exceptions. The caller never sees a throw, only
    // the not-understood message.
    try {
        return ejecutar(texto, confirmar, nombreMostrado);
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Asistente] Error en el comando:" << textoDeError(e);
    } catch (...) {
        qDebug().noquote() << "[Asistente] Error desconocido en el comando";
    }
    return noEntendido();
}
