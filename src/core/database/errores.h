#pragma once

#include <QString>
#include <stdexcept>

// Repositories report with these; screens catch them and show their own
// bilingual texts. The messages are the repositories' own, in Spanish.
class ErrorOrdavi : public std::runtime_error {
public:
    explicit ErrorOrdavi(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), _mensaje(mensaje) {}
    QString mensaje() const { return _mensaje; }

private:
    QString _mensaje;
};

// A programming error: an update without id, a balance of a missing account.
class ErrorArgumentoInvalido : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// A refused operation, such as deleting a row that still has history.
class ErrorOperacion : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// An operation the present state does not allow, such as turning on
// biometrics where the platform has none.
class ErrorEstado : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// A stored value of the wrong type, such as NULL in a required column.
class ErrorTipo : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// The database file cannot be used by this version (newer, or not a database).
class ErrorBaseDatos : public ErrorOrdavi {
public:
    using ErrorOrdavi::ErrorOrdavi;
};

// The text of any caught exception, for logs and the technical details.
inline QString textoDeError(const std::exception &e)
{
    if (auto *o = dynamic_cast<const ErrorOrdavi *>(&e))
        return o->mensaje();
    return QString::fromUtf8(e.what());
}
