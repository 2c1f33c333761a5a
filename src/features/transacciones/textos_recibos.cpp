/*
 * Turns a receipt error reason into a translated message naming the file, in the "Recibos"
 * context. de reads both the reason and the file name from an ErrorRecibo.
 */
#include "features/transacciones/textos_recibos.h"

#include <QCoreApplication>

namespace textos_recibos {

QString motivo(ErrorRecibo::Motivo motivo, const QString &archivo)
{
    switch (motivo) {
    case ErrorRecibo::Motivo::noEncontrado:
        return QCoreApplication::translate("Recibos", "The file \"%1\" is no longer there. Remove it or choose it again.").arg(archivo);
    case ErrorRecibo::Motivo::noEsImagen:
        return QCoreApplication::translate("Recibos", "\"%1\" is not a picture that can be opened. Choose a photo or a PDF.").arg(archivo);
    // noCopiado falls through to the message after the switch, which is also what any reason not
    // listed here gets.
    case ErrorRecibo::Motivo::noCopiado:
        break;
    }
    return QCoreApplication::translate("Recibos", "The receipt \"%1\" could not be copied into the receipts folder.").arg(archivo);
}

QString de(const ErrorRecibo &error)
{
    return motivo(error.motivo(), error.archivo());
}

} // namespace textos_recibos
