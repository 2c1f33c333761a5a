#pragma once

// The IRS standard mileage rate, in dollars per mile, by tax year.
struct TarifaMillasIRS {
    // A year without a rate of its own here takes the latest, 0.7.
    static double parAno(int anio);
};
