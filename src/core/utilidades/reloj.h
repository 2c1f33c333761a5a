#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// The one source of "now" and "today". Tests set it; nothing else reads the
// system time.
class Reloj {
public:
    static QDateTime ahora();
    static QDate hoy();
    static void establecer(const QDateTime &momento);
    static void restablecer();

private:
    static std::optional<QDateTime> &fijo();
};
