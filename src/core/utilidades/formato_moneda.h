#pragma once

#include <QString>

// Every amount on screen and in PDF reports: US notation whatever the
// interface language ("$1,234.50", "-$80.00").
QString formatearMoneda(double monto);
// A magnitude after the sign a screen gives it ("+$120.00", "−$80.00"); an
// amount that rounds to no cents carries no sign: never "−$0.00".
QString formatearMonedaConSigno(QStringView signo, double magnitud);
// The same amount cut short for a small space: "$950.00", "$12.3K", "$4.5M",
// "$1.2B", "$1,000T".
QString formatearMonedaCompacta(double monto);
