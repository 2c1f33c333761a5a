/*
 * Turns any caught exception into one sentence in the interface language. An ErrorMostrable passes
 * through unchanged. Every other failure is logged with its own text and then matched by type:
 * SQLite errors by result code, receipt errors by their reason, and ErrorOrdavi by a fragment of
 * its Spanish message, looked up in kConocidos in order. Anything that matches none of these gets
 * a generic sentence.
 */
#include "ui/navegacion/texto_error.h"

#include "database/base_datos.h"
#include "utilidades/almacen_recibos.h"

#include <QCoreApplication>
#include <QDebug>
#include <SQLiteCpp/Exception.h>
#include <array>

namespace {

QString tr_(const char *texto)
{
    // Translates at run time in the "TextoError" context, the same context the QT_TRANSLATE_NOOP
    // marks use, so the extracted strings are found.
    return QCoreApplication::translate("TextoError", texto);
}

// Refusals and file failures the repositories report, by a part of their
// message; the first that fits wins. Anything not here is a fault the person cannot act on.
struct Conocido {
    // A substring searched for in the exception's message, read as UTF-8.
    const char *parte;
    // The untranslated interface sentence; tr_ translates it when it is shown.
    const char *texto;
};
// Order matters where one fragment contains another: a message with " no es una carpeta" also
// contains " es una carpeta", and because the longer fragment comes first it gets the
// misplaced-file text rather than the misplaced-folder text.
constexpr std::array kConocidos{
    Conocido{"No se puede eliminar la cuenta: tiene transacciones",
             QT_TRANSLATE_NOOP("TextoError", "this account has transactions; archive it instead to keep its history")},
    Conocido{"No se puede eliminar la cuenta: es destino",
             QT_TRANSLATE_NOOP("TextoError", "transfers go to this account; archive it instead to keep its history")},
    Conocido{"No se puede eliminar la categoría",
             QT_TRANSLATE_NOOP("TextoError", "this category has transactions; archive it instead to keep its history")},
    Conocido{"No se puede eliminar la meta", QT_TRANSLATE_NOOP("TextoError", "transactions are linked to this goal")},
    Conocido{"No se puede eliminar el ámbito", QT_TRANSLATE_NOOP("TextoError", "this space still holds records")},
    Conocido{"El libro se está restaurando", QT_TRANSLATE_NOOP("TextoError", "a restore is running; wait until it ends")},
    Conocido{"No se pudo leer", QT_TRANSLATE_NOOP("TextoError", "a file could not be read")},
    Conocido{"No se pudo escribir", QT_TRANSLATE_NOOP("TextoError", "a file could not be written")},
    Conocido{"No se pudo crear", QT_TRANSLATE_NOOP("TextoError", "a file could not be written")},
    Conocido{"No se pudo copiar", QT_TRANSLATE_NOOP("TextoError", "a file could not be written")},
    Conocido{"No se pudo eliminar", QT_TRANSLATE_NOOP("TextoError", "a file could not be removed")},
    Conocido{"No se pudieron ajustar los permisos", QT_TRANSLATE_NOOP("TextoError", "a file's permissions could not be set")},
    Conocido{"No se pudo añadir", QT_TRANSLATE_NOOP("TextoError", "the PDF could not be written")},
    Conocido{"No se pudo preparar", QT_TRANSLATE_NOOP("TextoError", "the PDF could not be written")},
    Conocido{"No se pudo empezar", QT_TRANSLATE_NOOP("TextoError", "the PDF could not be written")},
    Conocido{"No se pudo terminar", QT_TRANSLATE_NOOP("TextoError", "the PDF could not be written")},
    Conocido{"La carpeta de exportación", QT_TRANSLATE_NOOP("TextoError", "the export folder belongs to another user")},
    Conocido{" es la base de datos en uso", QT_TRANSLATE_NOOP("TextoError", "that file is the ledger in use; choose another name")},
    Conocido{" no es una carpeta", QT_TRANSLATE_NOOP("TextoError", "a file stands where a folder should be")},
    Conocido{" es una carpeta", QT_TRANSLATE_NOOP("TextoError", "a folder stands where the file should be")},
    Conocido{"Error del llavero", QT_TRANSLATE_NOOP("TextoError", "the system keyring reported an error")},
};

QString textoSqlite(const SQLite::Exception &e)
{
    // Without a connection at hand only the primary code is known.
    const int codigo = e.getExtendedErrorCode() > 0 ? e.getExtendedErrorCode() : e.getErrorCode();
    // Busy, full disk, no write access, disk error and damage each get their own sentence; any
    // other reason reads as a refused change.
    switch (BaseDatos::motivoDeSqlite(codigo)) {
    case MotivoFalloApertura::bloqueada:
        return tr_(QT_TRANSLATE_NOOP("TextoError", "the ledger is busy; try again in a moment"));
    case MotivoFalloApertura::discoLleno:
        return tr_(QT_TRANSLATE_NOOP("TextoError", "the disk is full"));
    case MotivoFalloApertura::sinPermiso:
    case MotivoFalloApertura::carpetaSinEscritura:
        return tr_(QT_TRANSLATE_NOOP("TextoError", "the ledger file may not be written"));
    case MotivoFalloApertura::errorDisco:
        return tr_(QT_TRANSLATE_NOOP("TextoError", "the disk reported an error"));
    case MotivoFalloApertura::danada:
        return tr_(QT_TRANSLATE_NOOP("TextoError", "the ledger file is damaged"));
    default:
        return tr_(QT_TRANSLATE_NOOP("TextoError", "the ledger refused the change"));
    }
}

} // namespace

QString textoErrorPantalla(const std::exception &e)
{
    // Returned before the log line, so these messages are never logged.
    if (auto *m = dynamic_cast<const ErrorMostrable *>(&e))
        return m->mensaje();
    qWarning().noquote() << "[Error]" << textoDeError(e);
    if (auto *s = dynamic_cast<const SQLite::Exception *>(&e))
        return textoSqlite(*s);
    if (auto *r = dynamic_cast<const ErrorRecibo *>(&e)) {
        switch (r->motivo()) {
        case ErrorRecibo::Motivo::noEncontrado:
            // The file name fills %1 after translation, so translators keep the placeholder where
            // their language needs it.
            return tr_(QT_TRANSLATE_NOOP("TextoError", "the file %1 is no longer there")).arg(r->archivo());
        case ErrorRecibo::Motivo::noEsImagen:
            return tr_(QT_TRANSLATE_NOOP("TextoError", "%1 is not a picture this program can read")).arg(r->archivo());
        case ErrorRecibo::Motivo::noCopiado:
            return tr_(QT_TRANSLATE_NOOP("TextoError", "the receipt could not be copied into the receipts folder"));
        }
    }
    if (auto *o = dynamic_cast<const ErrorOrdavi *>(&e)) {
        const QString mensaje = o->mensaje();
        // The first fragment found anywhere in the message decides; an ErrorOrdavi that contains
        // none of them falls through to the generic sentence.
        for (const Conocido &c : kConocidos)
            if (mensaje.contains(QString::fromUtf8(c.parte)))
                return tr_(c.texto);
    }
    return tr_(QT_TRANSLATE_NOOP("TextoError", "an unexpected error happened; nothing was changed"));
}
