<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AvisoDeshacer</name>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Could not undo: %1</source>
        <translation>No se pudo deshacer: %1</translation>
    </message>
</context>
<context>
    <name>BarraProgreso</name>
    <message>
        <source>%1% complete</source>
        <translation>%1% completado</translation>
    </message>
</context>
<context>
    <name>ChipVariacion</name>
    <message>
        <source>vs. last month</source>
        <translation>vs. el mes pasado</translation>
    </message>
    <message>
        <source>Up %1</source>
        <translation>Sube %1</translation>
    </message>
    <message>
        <source>Down %1</source>
        <translation>Baja %1</translation>
    </message>
</context>
<context>
    <name>ContadorCaracteres</name>
    <message>
        <source>%1 / %2 · limit reached</source>
        <translation>%1 / %2 · límite alcanzado</translation>
    </message>
    <message>
        <source>%1 of %2 characters</source>
        <translation>%1 de %2 caracteres</translation>
    </message>
</context>
<context>
    <name>ContenidoNotificaciones</name>
    <message>
        <source>Automatic backup failed</source>
        <translation>Falló la copia automática</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Open Backup</source>
        <translation>Abrir Copia de seguridad</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation>Excedido</translation>
    </message>
    <message>
        <source>At %1%</source>
        <translation>Al %1%</translation>
    </message>
    <message>
        <source>You&apos;re all caught up</source>
        <translation>Estás al día</translation>
    </message>
    <message>
        <source>Pending recurring</source>
        <translation>Recurrentes pendientes</translation>
    </message>
    <message>
        <source>Skip this time</source>
        <translation>Omitir esta vez</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Budget alerts</source>
        <translation>Alertas de presupuesto</translation>
    </message>
    <message>
        <source>View budget</source>
        <translation>Ver presupuesto</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Vence el %1</translation>
    </message>
    <message>
        <source>Record on its due date</source>
        <translation>Registrar en su fecha</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 y %2 más</translation>
    </message>
    <message>
        <source>Also pending: %1</source>
        <translation>También pendientes: %1</translation>
    </message>
    <message>
        <source>%1 may go below zero on %2</source>
        <translation>%1 puede quedar en negativo el %2</translation>
    </message>
    <message>
        <source>Cash-flow forecast</source>
        <translation>Previsión de caja</translation>
    </message>
</context>
<context>
    <name>CuerpoPanel</name>
    <message>
        <source>Next %1 days</source>
        <translation>Próximos %1 días</translation>
    </message>
    <message>
        <source>Lowest balance %1 on %2</source>
        <translation>Saldo más bajo %1 el %2</translation>
    </message>
    <message>
        <source>%1 goes below zero on %2</source>
        <translation>%1 queda bajo cero el %2</translation>
    </message>
    <message>
        <source>No account goes below zero</source>
        <translation>Ninguna cuenta queda bajo cero</translation>
    </message>
    <message>
        <source>Monthly summary</source>
        <translation>Resumen mensual</translation>
    </message>
    <message>
        <source>Hello!</source>
        <translation>¡Hola!</translation>
    </message>
    <message>
        <source>Here&apos;s your financial summary</source>
        <translation>Aquí tienes tu resumen financiero</translation>
    </message>
    <message>
        <source>AI Assistant</source>
        <translation>Asistente IA</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Total Balance</source>
        <translation>Saldo total</translation>
    </message>
    <message>
        <source>Show or hide balance</source>
        <translation>Mostrar u ocultar saldo</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>See all</source>
        <translation>Ver todo</translation>
    </message>
    <message>
        <source>Expenses by category</source>
        <translation>Gastos por categoría</translation>
    </message>
    <message>
        <source>No expenses this month</source>
        <translation>Sin gastos este mes</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>You&apos;re on track!</source>
        <translation>¡Vas por buen camino!</translation>
    </message>
    <message>
        <source>Watch your spending this month</source>
        <translation>Cuida tus gastos este mes</translation>
    </message>
    <message>
        <source>You&apos;ve saved %1 this month.</source>
        <translation>Has ahorrado %1 este mes.</translation>
    </message>
    <message>
        <source>Keep it up to reach your goals.</source>
        <translation>Sigue así para alcanzar tus metas.</translation>
    </message>
    <message>
        <source>You spent more than you earned. Review your categories.</source>
        <translation>Gastaste más de lo que ingresó. Revisa tus categorías.</translation>
    </message>
    <message>
        <source>Recent Activity</source>
        <translation>Actividad reciente</translation>
    </message>
    <message>
        <source>No transactions this month</source>
        <translation>Sin transacciones este mes</translation>
    </message>
    <message>
        <source>Active Goals</source>
        <translation>Metas activas</translation>
    </message>
    <message>
        <source>No active goals</source>
        <translation>Sin metas activas</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completada</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>DatosCentroFiscal</name>
    <message>
        <source>50% deductible → %1</source>
        <translation>50% deducible → %1</translation>
    </message>
    <message>
        <source>Expenses in categories assigned to the income line; give those categories an expense line.</source>
        <translation>Gastos de categorías asignadas a la línea de ingresos; asígnales una línea de gastos.</translation>
    </message>
    <message>
        <source>Assign Schedule C lines to your categories to include these expenses in the report.</source>
        <translation>Asigna líneas Schedule C a tus categorías para incluirlos en el reporte.</translation>
    </message>
    <message>
        <source>Note: IRS requires using miles OR actual vehicle expenses, not both.</source>
        <translation>Nota: el IRS permite usar millas O gastos reales de vehículo, no ambos.</translation>
    </message>
    <message>
        <source>%1 · Schedule C %2</source>
        <translation>%1 · Schedule C %2</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Millas</translation>
    </message>
    <message>
        <source>Rate per mile</source>
        <translation>Tarifa por milla</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Part I — Gross Income</source>
        <translation>Part I — Ingresos brutos</translation>
    </message>
    <message>
        <source>Total Deductions</source>
        <translation>Total deducciones</translation>
    </message>
    <message>
        <source>Estimated Net Loss</source>
        <translation>Pérdida neta estimada</translation>
    </message>
    <message>
        <source>Estimated Net Profit</source>
        <translation>Ganancia neta estimada</translation>
    </message>
    <message>
        <source>Part II — Deductible Expenses</source>
        <translation>Part II — Gastos deducibles</translation>
    </message>
    <message>
        <source>Car &amp; Truck — Mileage</source>
        <translation>Car &amp; Truck — Millas</translation>
    </message>
    <message>
        <source>Actual vehicle expenses, counted beside the mileage</source>
        <translation>Gastos reales de vehículo, contados junto a las millas</translation>
    </message>
    <message>
        <source>Not deducted</source>
        <translation>No deducido</translation>
    </message>
    <message>
        <source>Unclassified expenses</source>
        <translation>Gastos sin clasificar</translation>
    </message>
    <message>
        <source>An estimate from the transactions recorded in Ordavi Finance; check it with your tax preparer.</source>
        <translation>Estimación a partir de las transacciones registradas en Ordavi Finance; revísala con tu preparador de impuestos.</translation>
    </message>
</context>
<context>
    <name>DatosPrevision</name>
    <message>
        <source>Overdue since %1 · %2</source>
        <translation>Vencido desde el %1 · %2</translation>
    </message>
    <message>
        <source>Recurring · %1</source>
        <translation>Recurrente · %1</translation>
    </message>
    <message>
        <source>Expected budget spending</source>
        <translation>Gasto previsto del presupuesto</translation>
    </message>
    <message>
        <source>Budget · %1</source>
        <translation>Presupuesto · %1</translation>
    </message>
    <message>
        <source>Goal saving · %1</source>
        <translation>Ahorro para meta · %1</translation>
    </message>
    <message>
        <source>Lowest balance %1 on %2</source>
        <translation>Saldo más bajo %1 el %2</translation>
    </message>
    <message>
        <source>Below zero on %1</source>
        <translation>Bajo cero el %1</translation>
    </message>
    <message>
        <source>Forecast · %1 · %2 to %3</source>
        <translation>Previsión · %1 · %2 a %3</translation>
    </message>
    <message>
        <source>All accounts</source>
        <translation>Todas las cuentas</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Lowest, on %1</source>
        <translation>Mínimo, el %1</translation>
    </message>
    <message>
        <source>On %1</source>
        <translation>El %1</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Próximos</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
</context>
<context>
    <name>DialogoAmbito</name>
    <message>
        <source>Business</source>
        <translation>Negocio</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>Edit Space</source>
        <translation>Editar ámbito</translation>
    </message>
    <message>
        <source>New Space</source>
        <translation>Nuevo ámbito</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nombre *</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Description (optional)</source>
        <translation>Descripción (opcional)</translation>
    </message>
    <message>
        <source>Name is required.</source>
        <translation>El nombre es obligatorio.</translation>
    </message>
    <message>
        <source>Name must be at least 2 characters.</source>
        <translation>El nombre debe tener al menos 2 caracteres.</translation>
    </message>
    <message>
        <source>A space with that name and type already exists.</source>
        <translation>Ya existe un ámbito con ese nombre y tipo.</translation>
    </message>
    <message>
        <source>Shorten the name to %1 characters or fewer.</source>
        <translation>Acorta el nombre a %1 caracteres o menos.</translation>
    </message>
</context>
<context>
    <name>DialogoCategoria</name>
    <message>
        <source>Edit Category</source>
        <translation>Editar categoría</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Space: %1</source>
        <translation>Ámbito: %1</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nombre *</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Gasto</translation>
    </message>
    <message>
        <source>Schedule C Line</source>
        <translation>Línea Schedule C</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <translation>Sin clasificar</translation>
    </message>
    <message>
        <source>Optional — business only</source>
        <translation>Opcional — solo para negocios</translation>
    </message>
    <message>
        <source>Name is required.</source>
        <translation>El nombre es obligatorio.</translation>
    </message>
    <message>
        <source>Name must be at least 2 characters.</source>
        <translation>El nombre debe tener al menos 2 caracteres.</translation>
    </message>
    <message>
        <source>A category with that name and type already exists in this space.</source>
        <translation>Ya existe una categoría con ese nombre y tipo en este ámbito.</translation>
    </message>
    <message>
        <source>Shorten the name to %1 characters or fewer.</source>
        <translation>Acorta el nombre a %1 caracteres o menos.</translation>
    </message>
</context>
<context>
    <name>DialogoCuenta</name>
    <message>
        <source>Edit Account</source>
        <translation>Editar cuenta</translation>
    </message>
    <message>
        <source>New Account</source>
        <translation>Nueva cuenta</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nombre *</translation>
    </message>
    <message>
        <source>Account Type</source>
        <translation>Tipo de cuenta</translation>
    </message>
    <message>
        <source>Initial Balance</source>
        <translation>Saldo inicial</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notas (opcional)</translation>
    </message>
    <message>
        <source>Name is required.</source>
        <translation>El nombre es obligatorio.</translation>
    </message>
    <message>
        <source>Name must be at least 2 characters.</source>
        <translation>El nombre debe tener al menos 2 caracteres.</translation>
    </message>
    <message>
        <source>An account with that name already exists.</source>
        <translation>Ya existe una cuenta con ese nombre.</translation>
    </message>
    <message>
        <source>Enter a valid number.</source>
        <translation>Ingresa un número válido.</translation>
    </message>
    <message>
        <source>Shorten the name to %1 characters or fewer.</source>
        <translation>Acorta el nombre a %1 caracteres o menos.</translation>
    </message>
</context>
<context>
    <name>DialogoEdicion</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
</context>
<context>
    <name>DialogoFecha</name>
    <message>
        <source>Select date</source>
        <translation>Seleccionar fecha</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
</context>
<context>
    <name>DialogoMillas</name>
    <message>
        <source>Edit trip</source>
        <translation>Editar viaje</translation>
    </message>
    <message>
        <source>New trip</source>
        <translation>Nuevo viaje</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Miles *</source>
        <translation>Millas *</translation>
    </message>
    <message>
        <source>Trip purpose *</source>
        <translation>Propósito del viaje *</translation>
    </message>
    <message>
        <source>Origin (optional)</source>
        <translation>Origen (opcional)</translation>
    </message>
    <message>
        <source>Destination (optional)</source>
        <translation>Destino (opcional)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
</context>
<context>
    <name>DialogoRecurrente</name>
    <message>
        <source>Edit recurring</source>
        <translation>Editar recurrente</translation>
    </message>
    <message>
        <source>New recurring</source>
        <translation>Nueva recurrente</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Gasto</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Description *</source>
        <translation>Descripción *</translation>
    </message>
    <message>
        <source>Amount *</source>
        <translation>Monto *</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Select an account</source>
        <translation>Selecciona una cuenta</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Next date</source>
        <translation>Próxima fecha</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notas (opcional)</translation>
    </message>
    <message>
        <source>Error loading categories: %1</source>
        <translation>Error al cargar las categorías: %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Enter a valid amount greater than 0</source>
        <translation>Ingresa un monto válido mayor a 0</translation>
    </message>
    <message>
        <source>Enter a description</source>
        <translation>Escribe una descripción</translation>
    </message>
    <message>
        <source>Shorten the description to %1 characters or fewer.</source>
        <translation>Acorta la descripción a %1 caracteres o menos.</translation>
    </message>
</context>
<context>
    <name>EliminacionArchivo</name>
    <message>
        <source>Error archiving: %1</source>
        <translation>Error al archivar: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>No se puede eliminar</translation>
    </message>
    <message>
        <source>Yes, Archive</source>
        <translation>Sí, archivar</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivar</translation>
    </message>
</context>
<context>
    <name>EstiloCategoria</name>
    <message>
        <source>Salary</source>
        <translation>Salario</translation>
    </message>
    <message>
        <source>Other income</source>
        <translation>Otros ingresos</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Comida</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Housing</source>
        <translation>Vivienda</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Salud</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>Entretenimiento</translation>
    </message>
    <message>
        <source>Clothing</source>
        <translation>Ropa</translation>
    </message>
    <message>
        <source>Other expenses</source>
        <translation>Otros gastos</translation>
    </message>
</context>
<context>
    <name>Frecuencia</name>
    <message>
        <source>Daily</source>
        <translation>Diaria</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Biweekly</source>
        <translation>Quincenal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Annual</source>
        <translation>Anual</translation>
    </message>
</context>
<context>
    <name>GestorArranque</name>
    <message>
        <source>Your settings file %1 cannot be read. Ordavi will use defaults until it can be saved. Move it aside or fix its permissions.</source>
        <translation>No se puede leer tu archivo de ajustes %1. Ordavi usará los valores predeterminados hasta que pueda guardarlo. Muévelo a otro sitio o corrige sus permisos.</translation>
    </message>
    <message>
        <source>Your settings file %1 cannot be saved. Ordavi keeps your choices for this session only. Fix the permissions of its folder, or move aside whatever stands in its place.</source>
        <translation>No se puede guardar tu archivo de ajustes %1. Ordavi conserva tus elecciones solo durante esta sesión. Corrige los permisos de su carpeta o mueve a otro sitio lo que ocupe su lugar.</translation>
    </message>
    <message>
        <source>Settings are not being saved</source>
        <translation>Los ajustes no se están guardando</translation>
    </message>
    <message>
        <source>Your ledger is damaged</source>
        <translation>Tu archivo de datos está dañado</translation>
    </message>
    <message>
        <source>SQLite found damage in your ledger file. The app keeps working with what it can read, but some entries may be missing or wrong, and new ones may not be saved. Open Backup from the menu and restore your most recent backup.</source>
        <translation>SQLite encontró daños en tu archivo de datos. La app sigue funcionando con lo que puede leer, pero algunos movimientos pueden faltar o estar mal, y puede que los nuevos no se guarden. Abre Copia de seguridad en el menú y restaura tu copia más reciente.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
</context>
<context>
    <name>GraficaPrevision</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
</context>
<context>
    <name>HojaFiltros</name>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Limpiar filtros</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>IndicadorProgreso</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>InstanciaUnica</name>
    <message>
        <source>Ordavi Finance seems to be running already, and it cannot make sure it is the only window using your ledger, so this one will not open it.

Close the other Ordavi Finance window. If none is open, remove %1 and start the app again.</source>
        <translation>Parece que Ordavi Finance ya está abierto y no puede asegurarse de ser la única ventana que usa tu archivo de datos, así que esta no lo abrirá.

Cierra la otra ventana de Ordavi Finance. Si no hay ninguna abierta, elimina %1 y vuelve a abrir la app.</translation>
    </message>
</context>
<context>
    <name>MenuOpciones</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
</context>
<context>
    <name>ModeloImportacion</name>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>Already imported</source>
        <translation>Ya importada</translation>
    </message>
    <message>
        <source>Possible duplicate</source>
        <translation>Posible duplicado</translation>
    </message>
    <message>
        <source>Import this row</source>
        <translation>Importar esta fila</translation>
    </message>
    <message>
        <source>No category</source>
        <translation>Sin categoría</translation>
    </message>
    <message>
        <source>A transaction you entered by hand has the same amount within %1 days.</source>
        <translation>Una transacción que registró a mano tiene el mismo importe a menos de %1 días.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>Pagina</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>PanelPrincipal</name>
    <message>
        <source>Cash-flow forecast</source>
        <translation>Previsión de caja</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Panel principal</translation>
    </message>
    <message>
        <source>New transaction</source>
        <translation>Nueva transacción</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>AI Assistant</source>
        <translation>Asistente IA</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Transacciones</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Metas</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>Spaces</source>
        <translation>Ámbitos</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Monthly Budget</source>
        <translation>Presupuesto mensual</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Reportes</translation>
    </message>
    <message>
        <source>Recurring</source>
        <translation>Recurrentes</translation>
    </message>
    <message>
        <source>Tax Center</source>
        <translation>Centro Fiscal</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Cambiar idioma</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Términos de uso</translation>
    </message>
    <message>
        <source>Automatic (system)</source>
        <translation>Automático (sistema)</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
</context>
<context>
    <name>PantallaAmbitos</name>
    <message>
        <source>Spaces</source>
        <translation>Ámbitos</translation>
    </message>
    <message>
        <source>About Spaces</source>
        <translation>Qué es un ámbito</translation>
    </message>
    <message>
        <source>New Space</source>
        <translation>Nuevo ámbito</translation>
    </message>
    <message>
        <source>Error loading spaces.</source>
        <translation>Error al cargar los ámbitos.</translation>
    </message>
    <message>
        <source>No spaces yet</source>
        <translation>Sin ámbitos todavía</translation>
    </message>
    <message>
        <source>Create your first space to organize your finances</source>
        <translation>Crea tu primer ámbito para organizar tu economía</translation>
    </message>
    <message>
        <source>Archive Space</source>
        <translation>Archivar ámbito</translation>
    </message>
    <message>
        <source>Archiving &quot;%1&quot; will hide it from the list but keep its history. Continue?</source>
        <translation>Archivar &quot;%1&quot; lo ocultará de la lista pero conservará su historial. ¿Continuar?</translation>
    </message>
    <message>
        <source>Delete Space</source>
        <translation>Eliminar ámbito</translation>
    </message>
    <message>
        <source>Permanently delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar &quot;%1&quot; permanentemente? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>This space has associated data and cannot be deleted. Would you like to archive it instead?</source>
        <translation>Este ámbito tiene datos asociados, no se puede eliminar. ¿Quieres archivarlo en su lugar?</translation>
    </message>
    <message>
        <source>What is a Space?</source>
        <translation>¿Qué es un ámbito?</translation>
    </message>
    <message>
        <source>A Space is a separate area of your finances. &quot;Personal&quot; covers your household expenses. Each business or activity can be its own Space (e.g. a side business, freelance work, or a ministry).</source>
        <translation>Un ámbito es un espacio de tu economía. &quot;Personal&quot; es para tus gastos del hogar. Cada negocio o actividad puede ser otro ámbito (ej. tu pequeño negocio, freelance, ministerio).</translation>
    </message>
</context>
<context>
    <name>PantallaBloqueoLocal</name>
    <message>
        <source>Try again in %1 s</source>
        <translation>Inténtalo de nuevo en %1 s</translation>
    </message>
    <message>
        <source>Protected app</source>
        <translation>App protegida</translation>
    </message>
    <message>
        <source>Unlock Ordavi Finance to view your data.</source>
        <translation>Desbloquea Ordavi Finance para ver tus datos.</translation>
    </message>
    <message>
        <source>Local password</source>
        <translation>Contraseña local</translation>
    </message>
    <message>
        <source>Local PIN</source>
        <translation>PIN local</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Unlock with biometrics</source>
        <translation>Desbloquear con biometría</translation>
    </message>
    <message>
        <source>Unlock with biometrics when available</source>
        <translation>Desbloquear con biometría si está disponible</translation>
    </message>
    <message>
        <source>Unlock Ordavi Finance</source>
        <translation>Desbloquear Ordavi Finance</translation>
    </message>
    <message>
        <source>Could not unlock.</source>
        <translation>No se pudo desbloquear.</translation>
    </message>
</context>
<context>
    <name>PantallaCategorias</name>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>About Categories</source>
        <translation>Qué es una categoría</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Error loading categories.</source>
        <translation>Error al cargar las categorías.</translation>
    </message>
    <message>
        <source>No active spaces</source>
        <translation>Sin ámbitos activos</translation>
    </message>
    <message>
        <source>You need at least one space to manage categories</source>
        <translation>Necesitas al menos un ámbito para gestionar categorías</translation>
    </message>
    <message>
        <source>Go to Spaces</source>
        <translation>Ir a Ámbitos</translation>
    </message>
    <message>
        <source>The spaces screen is not available yet</source>
        <translation>La pantalla de ámbitos aún no está disponible</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>Error loading categories.
%1</source>
        <translation>Error al cargar las categorías.
%1</translation>
    </message>
    <message>
        <source>No categories yet</source>
        <translation>Sin categorías todavía</translation>
    </message>
    <message>
        <source>Create your first category to classify your transactions</source>
        <translation>Crea tu primera categoría para clasificar tus movimientos</translation>
    </message>
    <message>
        <source>Archive Category</source>
        <translation>Archivar categoría</translation>
    </message>
    <message>
        <source>Archiving &quot;%1&quot; will hide it from the list but keep its history. Continue?</source>
        <translation>Archivar &quot;%1&quot; la ocultará de la lista pero conservará su historial. ¿Continuar?</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Eliminar categoría</translation>
    </message>
    <message>
        <source>Permanently delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar &quot;%1&quot; permanentemente? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>This category has associated transactions and cannot be deleted. Would you like to archive it instead?</source>
        <translation>Esta categoría tiene transacciones asociadas y no se puede eliminar. ¿Quieres archivarla en su lugar?</translation>
    </message>
    <message>
        <source>What is a Category?</source>
        <translation>¿Qué es una categoría?</translation>
    </message>
    <message>
        <source>A category classifies your transactions within a space: &apos;Groceries&apos;, &apos;Paycheck&apos;, &apos;Gas&apos;. Each transaction has one category.</source>
        <translation>Una categoría clasifica tus transacciones dentro de un ámbito: &apos;Supermercado&apos;, &apos;Nómina&apos;, &apos;Gasolina&apos;. Cada transacción lleva una categoría.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>PantallaCentroFiscal</name>
    <message>
        <source>Tax Center</source>
        <translation>Centro Fiscal</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Error loading data.</source>
        <translation>Error al cargar datos.</translation>
    </message>
    <message>
        <source>No businesses configured.
Create a &apos;Business&apos; space first.</source>
        <translation>No tienes negocios configurados.
Crea un ámbito de tipo «Negocio» primero.</translation>
    </message>
    <message>
        <source>Go to Spaces</source>
        <translation>Ir a Ámbitos</translation>
    </message>
    <message>
        <source>The spaces screen is not available yet</source>
        <translation>La pantalla de ámbitos aún no está disponible</translation>
    </message>
    <message>
        <source>Schedule C — Self-Employment</source>
        <translation>Schedule C — Negocio por Cuenta Propia</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Negocio</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Año anterior</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Year %1</source>
        <translation>Año %1</translation>
    </message>
    <message>
        <source>Error loading data.
%1</source>
        <translation>Error al cargar datos.
%1</translation>
    </message>
    <message>
        <source>No transactions recorded for %1.</source>
        <translation>Sin transacciones registradas para %1.</translation>
    </message>
    <message>
        <source>Estimated Net Loss</source>
        <translation>Pérdida neta estimada</translation>
    </message>
    <message>
        <source>Estimated Net Profit</source>
        <translation>Ganancia neta estimada</translation>
    </message>
    <message>
        <source>Part I — Gross Income</source>
        <translation>Part I — Ingresos brutos</translation>
    </message>
    <message>
        <source>Total Deductions</source>
        <translation>Total deducciones</translation>
    </message>
    <message>
        <source>Part II — Deductible Expenses</source>
        <translation>Part II — Gastos deducibles</translation>
    </message>
    <message>
        <source>View mileage log</source>
        <translation>Ver registro de millas</translation>
    </message>
    <message>
        <source>Car &amp; Truck — Mileage</source>
        <translation>Car &amp; Truck — Millas</translation>
    </message>
    <message>
        <source>Unclassified expenses</source>
        <translation>Gastos sin clasificar</translation>
    </message>
    <message>
        <source>File ready</source>
        <translation>Archivo listo</translation>
    </message>
    <message>
        <source>Export error: %1</source>
        <translation>Error al exportar: %1</translation>
    </message>
</context>
<context>
    <name>PantallaCopiaSeguridad</name>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Automatic backup</source>
        <translation>Backup automático</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Every time you open the app, a copy will be saved in the folder you choose. The last 7 copies are kept automatically.</source>
        <translation>Cada vez que abras la app se guardará una copia en la carpeta que elijas. Se conservan las últimas 7 copias automáticamente.</translation>
    </message>
    <message>
        <source>Change folder</source>
        <translation>Cambiar carpeta</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Elegir carpeta</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Export data</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>Save a copy of all your data as a .db file. You can keep it on an external drive, in a synced cloud folder, or in any folder on this computer.</source>
        <translation>Guarda una copia de todos tus datos en un archivo .db. Puedes guardarlo en un disco externo, en una carpeta sincronizada en la nube o en cualquier carpeta de este equipo.</translation>
    </message>
    <message>
        <source>Export backup</source>
        <translation>Exportar copia</translation>
    </message>
    <message>
        <source>Import / Restore</source>
        <translation>Importar / Restaurar</translation>
    </message>
    <message>
        <source>Restore your data from a previously saved backup. All current data will be replaced.</source>
        <translation>Restaura tus datos desde una copia de seguridad guardada anteriormente. Todos los datos actuales serán reemplazados.</translation>
    </message>
    <message>
        <source>A backup saved with receipts (.tar) also puts back their photos and PDFs; your current receipts are kept beside your data. A .db backup leaves the receipts as they are.</source>
        <translation>Una copia guardada con recibos (.tar) también recupera sus fotos y PDF; tus recibos actuales se conservan junto a tus datos. Una copia .db deja los recibos como están.</translation>
    </message>
    <message>
        <source>Your receipts from before the restore were kept in the folder %1.</source>
        <translation>Tus recibos de antes de la restauración se conservaron en la carpeta %1.</translation>
    </message>
    <message>
        <source>Include receipts</source>
        <translation>Incluir recibos</translation>
    </message>
    <message>
        <source>Also save the photos and PDFs attached to your transactions, in one .tar file.</source>
        <translation>Guarda también las fotos y los PDF adjuntos a tus transacciones, en un solo archivo .tar.</translation>
    </message>
    <message>
        <source>This backup is cut short and cannot be restored. Nothing was changed.</source>
        <translation>Esta copia está cortada y no se puede restaurar. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This backup is missing %1 and cannot be restored. Nothing was changed.</source>
        <translation>A esta copia le falta %1 y no se puede restaurar. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This backup holds a file it may not hold (%1); it could write outside your data. Nothing was changed.</source>
        <translation>Esta copia contiene un archivo que no puede contener (%1); podría escribir fuera de tus datos. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Your current data is kept: Undo restore on this screen puts it back.</source>
        <translation>Tus datos actuales se conservan: «Deshacer restauración» en esta pantalla los devuelve.</translation>
    </message>
    <message>
        <source>The last automatic backup failed (%1).</source>
        <translation>La última copia automática falló (%1).</translation>
    </message>
    <message>
        <source>Import backup</source>
        <translation>Importar copia</translation>
    </message>
    <message>
        <source>Select folder for automatic backups</source>
        <translation>Seleccionar carpeta para backups automáticos</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Save backup</source>
        <translation>Guardar copia de seguridad</translation>
    </message>
    <message>
        <source>that file is your data in use; choose another name.</source>
        <translation>ese archivo son tus datos en uso; elige otro nombre.</translation>
    </message>
    <message>
        <source>Backup saved successfully</source>
        <translation>Copia guardada correctamente</translation>
    </message>
    <message>
        <source>Restore backup?</source>
        <translation>¿Restaurar copia de seguridad?</translation>
    </message>
    <message>
        <source>All your current data will be replaced by the selected backup. Your current data is kept, and Undo restore on the Backup screen puts it back. Do you want to continue?</source>
        <translation>Todos tus datos actuales serán reemplazados por los de la copia seleccionada. Tus datos actuales se conservan, y «Deshacer restauración» en la pantalla Copia de seguridad los devuelve. ¿Deseas continuar?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Backup restored</source>
        <translation>Copia restaurada</translation>
    </message>
    <message>
        <source>Your data was restored successfully. You will return to the dashboard to load the restored backup.</source>
        <translation>Los datos se restauraron correctamente. Volverás al panel principal para cargar la copia restaurada.</translation>
    </message>
    <message>
        <source>Your data from before the restore was kept as %1 in %2.</source>
        <translation>Tus datos de antes de restaurar se guardaron como %1 en %2.</translation>
    </message>
    <message>
        <source>Back to dashboard</source>
        <translation>Volver al panel</translation>
    </message>
    <message>
        <source>The file could not be read. Nothing was changed.</source>
        <translation>No se pudo leer el archivo. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This file is not an Ordavi Finance backup. Nothing was changed.</source>
        <translation>Este archivo no es una copia de seguridad de Ordavi Finance. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This backup is damaged and cannot be restored. Nothing was changed.</source>
        <translation>Esta copia está dañada y no se puede restaurar. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This database belongs to another application. Nothing was changed.</source>
        <translation>Esta base de datos pertenece a otra aplicación. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This backup was made by a newer or unknown version of the app. Nothing was changed.</source>
        <translation>Esta copia la hizo una versión más reciente o desconocida de la app. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Another program is writing your data right now. Close it and try again. Nothing was changed.</source>
        <translation>Otro programa está escribiendo tus datos en este momento. Ciérralo e inténtalo de nuevo. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This backup contains database code this app does not write (%1); it could change or delete your data. Nothing was changed.</source>
        <translation>Esta copia contiene código de base de datos que esta app no escribe (%1); podría cambiar o borrar tus datos. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This backup&apos;s tables do not match this version of the app (%1). Nothing was changed.</source>
        <translation>Las tablas de esta copia no coinciden con las de esta versión de la app (%1). No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Your data from before the last restore is kept. Undo puts it back; the data you have now is kept too.</source>
        <translation>Tus datos de antes de la última restauración se conservan. Deshacer los devuelve; los datos que tienes ahora también se conservan.</translation>
    </message>
    <message>
        <source>Undo restore</source>
        <translation>Deshacer restauración</translation>
    </message>
    <message>
        <source>Undo restore?</source>
        <translation>¿Deshacer la restauración?</translation>
    </message>
    <message>
        <source>Your data will go back to how it was before the last restore. What you have now is kept as a copy beside it. Do you want to continue?</source>
        <translation>Tus datos volverán a estar como antes de la última restauración. Lo que tienes ahora se guarda como una copia a su lado. ¿Deseas continuar?</translation>
    </message>
    <message>
        <source>Restore undone</source>
        <translation>Restauración deshecha</translation>
    </message>
    <message>
        <source>Your data is back as it was before the restore. You will return to the dashboard to load it.</source>
        <translation>Tus datos han vuelto a como estaban antes de la restauración. Volverás al panel principal para cargarlos.</translation>
    </message>
    <message>
        <source>Select backup file</source>
        <translation>Seleccionar copia de seguridad</translation>
    </message>
    <message>
        <source>Restoring… please wait</source>
        <translation>Restaurando… espere, por favor</translation>
    </message>
</context>
<context>
    <name>PantallaCuentaLocal</name>
    <message>
        <source>The app will stop asking for your PIN or password when opened.</source>
        <translation>La app dejará de pedir tu PIN o contraseña al abrir.</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Cambiar PIN</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>You will need the current PIN.</source>
        <translation>Necesitarás el PIN actual.</translation>
    </message>
    <message>
        <source>You will need the current password.</source>
        <translation>Necesitarás la contraseña actual.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>PIN actual</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>PIN nuevo</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Contraseña nueva</translation>
    </message>
    <message>
        <source>Confirm new PIN</source>
        <translation>Confirma el PIN nuevo</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Confirma la contraseña nueva</translation>
    </message>
    <message>
        <source>Enter your current PIN.</source>
        <translation>Escribe tu PIN actual.</translation>
    </message>
    <message>
        <source>Enter your current password.</source>
        <translation>Escribe tu contraseña actual.</translation>
    </message>
    <message>
        <source>Too many wrong attempts. Try again in %1 s.</source>
        <translation>Demasiados intentos fallidos. Vuelve a intentarlo en %1 s.</translation>
    </message>
    <message>
        <source>The current PIN is not right.</source>
        <translation>El PIN actual no es correcto.</translation>
    </message>
    <message>
        <source>The current password is not right.</source>
        <translation>La contraseña actual no es correcta.</translation>
    </message>
    <message>
        <source>PIN changed</source>
        <translation>PIN cambiado</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Contraseña cambiada</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Local protection could not be read. Check that your system keyring is unlocked, then open this screen again.</source>
        <translation>No se pudo leer la protección local. Comprueba que el llavero del sistema esté desbloqueado y vuelve a abrir esta pantalla.</translation>
    </message>
    <message>
        <source>Local protection could not be changed. Check that your system keyring is unlocked, then try again.</source>
        <translation>No se pudo cambiar la protección local. Comprueba que el llavero del sistema esté desbloqueado e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Your PIN or password was not saved</source>
        <translation>Tu PIN o contraseña no se guardó</translation>
    </message>
    <message>
        <source>There is no system keyring and your settings file cannot be saved, so the lock protects this session only. The next time Ordavi Finance starts it will not ask for it, and you will set up protection again. Fix your settings file to keep it.</source>
        <translation>No hay llavero del sistema y tu archivo de ajustes no se puede guardar, así que el bloqueo protege solo esta sesión. La próxima vez que se abra Ordavi Finance no lo pedirá y tendrás que configurar la protección de nuevo. Corrige tu archivo de ajustes para conservarlo.</translation>
    </message>
    <message>
        <source>Local Privacy</source>
        <translation>Privacidad local</translation>
    </message>
    <message>
        <source>Protect Ordavi Finance</source>
        <translation>Protege Ordavi Finance</translation>
    </message>
    <message>
        <source>Create a PIN or password to protect the app on this computer.</source>
        <translation>Crea un PIN o una contraseña para proteger la app en este equipo.</translation>
    </message>
    <message>
        <source>The PIN or password itself is never stored. Only a salted verifier is kept, in the system keyring or, without one, in your settings file, which only you can read.</source>
        <translation>El PIN o la contraseña nunca se guardan. Solo se conserva un verificador con sal, en el llavero del sistema o, si no hay uno, en tu archivo de ajustes, que solo tú puedes leer.</translation>
    </message>
    <message>
        <source>Local name (optional)</source>
        <translation>Nombre local (opcional)</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Ordavi Finance cannot recover this PIN or password. Keep backups before important changes.</source>
        <translation>Ordavi Finance no puede recuperar este PIN o contraseña. Guarda backups antes de cambios importantes.</translation>
    </message>
    <message>
        <source>Unlock with biometrics when available</source>
        <translation>Desbloquear con biometría si está disponible</translation>
    </message>
    <message>
        <source>Biometrics are not available on this device.</source>
        <translation>La biometría no está disponible en este dispositivo.</translation>
    </message>
    <message>
        <source>Turn on protection</source>
        <translation>Activar protección</translation>
    </message>
    <message>
        <source>Local protection is on</source>
        <translation>Protección local activa</translation>
    </message>
    <message>
        <source>Protected profile: %1. The lock applies to this computer only.</source>
        <translation>Perfil protegido: %1. El bloqueo se aplica solo a este equipo.</translation>
    </message>
    <message>
        <source>Turn off local protection</source>
        <translation>Desactivar protección local</translation>
    </message>
    <message>
        <source>The app will stop asking for PIN, password or biometrics when opened.</source>
        <translation>La app dejará de pedir PIN, contraseña o biometría al abrir.</translation>
    </message>
    <message>
        <source>Local PIN</source>
        <translation>PIN local</translation>
    </message>
    <message>
        <source>Local password</source>
        <translation>Contraseña local</translation>
    </message>
    <message>
        <source>Use at least 4 digits.</source>
        <translation>Usa al menos 4 dígitos.</translation>
    </message>
    <message>
        <source>Use at least 8 characters.</source>
        <translation>Usa al menos 8 caracteres.</translation>
    </message>
    <message>
        <source>Does not match.</source>
        <translation>No coincide.</translation>
    </message>
    <message>
        <source>Local protection turned on</source>
        <translation>Protección local activada</translation>
    </message>
    <message>
        <source>Local protection turned off</source>
        <translation>Protección local desactivada</translation>
    </message>
    <message>
        <source>Turn off protection</source>
        <translation>Desactivar protección</translation>
    </message>
    <message>
        <source>This removes the local app lock on this device. Your data will not be deleted.</source>
        <translation>Esto quitará el bloqueo local de la app en este dispositivo. Tus datos no se borrarán.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DelegadoRegistro</name>
    <message>
        <source>Balance %1</source>
        <translation>Saldo %1</translation>
    </message>
</context>
<context>
    <name>ModeloRegistro</name>
    <message>
        <source>Opening balance, %1</source>
        <translation>Saldo inicial, %1</translation>
    </message>
    <message>
        <source>%1, %2, %3, balance %4</source>
        <translation>%1, %2, %3, saldo %4</translation>
    </message>
    <message>
        <source>Opening balance</source>
        <translation>Saldo inicial</translation>
    </message>
    <message>
        <source>Before the first movement</source>
        <translation>Antes del primer movimiento</translation>
    </message>
</context>
<context>
    <name>PantallaRegistroCuenta</name>
    <message>
        <source>Register</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Register — %1</source>
        <translation>Registro — %1</translation>
    </message>
    <message>
        <source>Error loading the register.</source>
        <translation>Error al cargar el registro.</translation>
    </message>
    <message>
        <source>Current balance</source>
        <translation>Saldo actual</translation>
    </message>
    <message>
        <source>Current balance %1</source>
        <translation>Saldo actual %1</translation>
    </message>
    <message>
        <source>Balance at the end of</source>
        <translation>Saldo al final del día</translation>
    </message>
    <message>
        <source>Movements of %1</source>
        <translation>Movimientos de %1</translation>
    </message>
    <message>
        <source>Day of the balance: %1</source>
        <translation>Día del saldo: %1</translation>
    </message>
    <message>
        <source>Balance at the end of %1: %2</source>
        <translation>Saldo al final del %1: %2</translation>
    </message>
</context>
<context>
    <name>PantallaCuentas</name>
    <message>
        <source>Accounts</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>About Accounts</source>
        <translation>Qué es una cuenta</translation>
    </message>
    <message>
        <source>New Account</source>
        <translation>Nueva cuenta</translation>
    </message>
    <message>
        <source>Error loading accounts.</source>
        <translation>Error al cargar las cuentas.</translation>
    </message>
    <message>
        <source>No accounts yet</source>
        <translation>Sin cuentas todavía</translation>
    </message>
    <message>
        <source>Create your first account to start tracking your money</source>
        <translation>Crea tu primera cuenta para empezar a registrar tus movimientos</translation>
    </message>
    <message>
        <source>Archive Account</source>
        <translation>Archivar cuenta</translation>
    </message>
    <message>
        <source>Archiving &quot;%1&quot; will hide it from the list but keep its transaction history. Continue?</source>
        <translation>Archivar &quot;%1&quot; ocultará la cuenta de la lista pero conservará sus movimientos. ¿Continuar?</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Eliminar cuenta</translation>
    </message>
    <message>
        <source>Permanently delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar &quot;%1&quot; permanentemente? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>This account has associated transactions and cannot be deleted. Would you like to archive it instead?</source>
        <translation>Esta cuenta tiene transacciones asociadas, no se puede eliminar. ¿Quieres archivarla en su lugar?</translation>
    </message>
    <message>
        <source>What is an Account?</source>
        <translation>¿Qué es una cuenta?</translation>
    </message>
    <message>
        <source>An account is a container for money: your bank account, cash in your wallet, a credit card, PayPal, etc. The balance is calculated automatically from your transactions.</source>
        <translation>Una cuenta es un recipiente de dinero: tu banco, efectivo en la cartera, tarjeta de crédito, PayPal, etc. El saldo se calcula automáticamente sumando tus movimientos.</translation>
    </message>
    <message>
        <source>Import statement</source>
        <translation>Importar extracto</translation>
    </message>
</context>
<context>
    <name>PantallaErrorInicio</name>
    <message>
        <source>Put back a copy</source>
        <translation>Recuperar una copia</translation>
    </message>
    <message>
        <source>Your data can be put back from a copy. The file that does not open is kept aside beside it, never deleted.</source>
        <translation>Tus datos se pueden recuperar desde una copia. El archivo que no abre se aparta a su lado; nunca se elimina.</translation>
    </message>
    <message>
        <source>Use your data from before the last restore</source>
        <translation>Usar tus datos de antes de la última restauración</translation>
    </message>
    <message>
        <source>Use the backup of %1</source>
        <translation>Usar la copia del %1</translation>
    </message>
    <message>
        <source>Use the backup %1</source>
        <translation>Usar la copia %1</translation>
    </message>
    <message>
        <source>Put back this copy?</source>
        <translation>¿Recuperar esta copia?</translation>
    </message>
    <message>
        <source>Your data will be replaced by the copy %1. The file that does not open is kept aside beside it, never deleted. Do you want to continue?</source>
        <translation>Tus datos serán reemplazados por la copia %1. El archivo que no abre se aparta a su lado; nunca se elimina. ¿Deseas continuar?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Put back</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>The folder that holds your ledger file radorede.db does not let the app create files, so no change could be saved.</source>
        <translation>La carpeta que contiene tu archivo de datos radorede.db no permite a la app crear archivos, así que no se podría guardar ningún cambio.</translation>
    </message>
    <message>
        <source>Make sure your user may write to that folder (usually your Documents folder), not only to radorede.db, then open the app again. Nothing has been changed.</source>
        <translation>Asegúrate de que tu usuario pueda escribir en esa carpeta (normalmente tu carpeta Documentos), no solo en radorede.db, y vuelve a abrir la app. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Failed to Start</source>
        <translation>Error al iniciar</translation>
    </message>
    <message>
        <source>The application could not start. Please close the app and reopen it. If the problem persists, contact support.</source>
        <translation>No se pudo iniciar la aplicación. Por favor cierra la app y vuelve a abrirla. Si el problema persiste, contacta a soporte.</translation>
    </message>
    <message>
        <source>Technical details</source>
        <translation>Detalles técnicos</translation>
    </message>
    <message>
        <source>Your ledger is in use by another program, so it could not be opened.</source>
        <translation>Otro programa está usando tu archivo de datos y no se pudo abrir.</translation>
    </message>
    <message>
        <source>A folder stands where your ledger file radorede.db should be.</source>
        <translation>Hay una carpeta donde debería estar tu archivo de datos radorede.db.</translation>
    </message>
    <message>
        <source>The app is not allowed to read or write your ledger file radorede.db or its folder.</source>
        <translation>La app no tiene permiso para leer o escribir tu archivo de datos radorede.db o su carpeta.</translation>
    </message>
    <message>
        <source>The disk reported an error while reading or writing your ledger.</source>
        <translation>El disco informó de un error al leer o escribir tu archivo de datos.</translation>
    </message>
    <message>
        <source>The disk is full, so your ledger could not be opened.</source>
        <translation>El disco está lleno y no se pudo abrir tu archivo de datos.</translation>
    </message>
    <message>
        <source>Your ledger file radorede.db is damaged.</source>
        <translation>Tu archivo de datos radorede.db está dañado.</translation>
    </message>
    <message>
        <source>Your ledger was written by a newer version of Ordavi Finance.</source>
        <translation>Tu archivo de datos lo escribió una versión más reciente de Ordavi Finance.</translation>
    </message>
    <message>
        <source>The file radorede.db in your documents folder is not an Ordavi Finance ledger.</source>
        <translation>El archivo radorede.db de tu carpeta de documentos no es un archivo de datos de Ordavi Finance.</translation>
    </message>
    <message>
        <source>Your ledger needs an upgrade, but the disk is too full for the safety copy made before it.</source>
        <translation>Tu archivo de datos necesita actualizarse, pero el disco está demasiado lleno para la copia de seguridad que se hace antes.</translation>
    </message>
    <message>
        <source>Your ledger needs an upgrade, but the safety copy made before it could not be written.</source>
        <translation>Tu archivo de datos necesita actualizarse, pero no se pudo escribir la copia de seguridad que se hace antes.</translation>
    </message>
    <message>
        <source>Close the other program (or the other Ordavi Finance window) that has radorede.db open, then open the app again.</source>
        <translation>Cierra el otro programa (u otra ventana de Ordavi Finance) que tiene abierto radorede.db y vuelve a abrir la app.</translation>
    </message>
    <message>
        <source>Move or rename that folder, then open the app again. Nothing has been changed.</source>
        <translation>Mueve esa carpeta o cámbiale el nombre y vuelve a abrir la app. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Make sure your user owns the file and may write to it and to its folder, then open the app again.</source>
        <translation>Comprueba que el archivo es de tu usuario y que puedes escribir en él y en su carpeta, y vuelve a abrir la app.</translation>
    </message>
    <message>
        <source>Check the disk, then open the app again. If it keeps happening, copy your backups to another disk and restore the most recent one.</source>
        <translation>Revisa el disco y vuelve a abrir la app. Si sigue pasando, copia tus backups a otro disco y restaura el más reciente.</translation>
    </message>
    <message>
        <source>Free some disk space, then open the app again.</source>
        <translation>Libera espacio en el disco y vuelve a abrir la app.</translation>
    </message>
    <message>
        <source>Restore a backup: with the app closed, move the damaged file aside and copy your most recent backup to radorede.db in your documents folder, then open the app again.</source>
        <translation>Restaura un backup: con la app cerrada, aparta el archivo dañado y copia tu backup más reciente como radorede.db en tu carpeta de documentos; luego vuelve a abrir la app.</translation>
    </message>
    <message>
        <source>Install the newer version again to open it. The file has not been changed.</source>
        <translation>Vuelve a instalar la versión más reciente para abrirlo. El archivo no se ha modificado.</translation>
    </message>
    <message>
        <source>Move that file aside or put a backup in its place, then open the app again. The file has not been changed.</source>
        <translation>Aparta ese archivo o pon un backup en su lugar y vuelve a abrir la app. El archivo no se ha modificado.</translation>
    </message>
    <message>
        <source>Free at least as much disk space as the ledger takes, then open the app again. The file has not been changed.</source>
        <translation>Libera en el disco al menos tanto espacio como ocupa el archivo de datos y vuelve a abrir la app. El archivo no se ha modificado.</translation>
    </message>
    <message>
        <source>Make sure you can write to your documents folder, then open the app again. The file has not been changed.</source>
        <translation>Comprueba que puedes escribir en tu carpeta de documentos y vuelve a abrir la app. El archivo no se ha modificado.</translation>
    </message>
</context>
<context>
    <name>PantallaFormTransaccion</name>
    <message>
        <source>Transaction updated</source>
        <translation>Transacción actualizada</translation>
    </message>
    <message>
        <source>Reading receipt…</source>
        <translation>Leyendo el recibo…</translation>
    </message>
    <message>
        <source>Could not read the receipt: %1</source>
        <translation>No se pudo leer el recibo: %1</translation>
    </message>
    <message>
        <source>Nothing could be read from this receipt.</source>
        <translation>No se pudo leer nada de este recibo.</translation>
    </message>
    <message>
        <source>Edit Transaction</source>
        <translation>Editar transacción</translation>
    </message>
    <message>
        <source>New Transaction</source>
        <translation>Nueva transacción</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Amount must be greater than 0.</source>
        <translation>El monto debe ser mayor a 0.</translation>
    </message>
    <message>
        <source>Description is required.</source>
        <translation>La descripción es obligatoria.</translation>
    </message>
    <message>
        <source>Origin and destination accounts must be different.</source>
        <translation>La cuenta origen y la cuenta destino no pueden ser la misma.</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Amount *</source>
        <translation>Monto *</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Savings goal (optional)</source>
        <translation>Meta de ahorro (opcional)</translation>
    </message>
    <message>
        <source>From account</source>
        <translation>Cuenta origen</translation>
    </message>
    <message>
        <source>To account</source>
        <translation>Cuenta destino</translation>
    </message>
    <message>
        <source>Description *</source>
        <translation>Descripción *</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notas (opcional)</translation>
    </message>
    <message>
        <source>Receipts</source>
        <translation>Recibos</translation>
    </message>
    <message>
        <source>Tap to view and manage receipts</source>
        <translation>Toca para ver y administrar los recibos</translation>
    </message>
    <message>
        <source>e.g. Biweekly salary</source>
        <translation>Ej: Salario quincenal</translation>
    </message>
    <message>
        <source>e.g. Monthly savings</source>
        <translation>Ej: Ahorro mensual</translation>
    </message>
    <message>
        <source>e.g. Sunday grocery run</source>
        <translation>Ej: Supermercado del domingo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Choose an account</source>
        <translation>Elige una cuenta</translation>
    </message>
    <message>
        <source>Error loading transactions.</source>
        <translation>Error al cargar las transacciones.</translation>
    </message>
    <message>
        <source>Error loading categories.</source>
        <translation>Error al cargar las categorías.</translation>
    </message>
    <message>
        <source>Error loading savings goals.</source>
        <translation>Error al cargar las metas de ahorro.</translation>
    </message>
    <message>
        <source>Use at most two decimals (cents).</source>
        <translation>Usa como máximo dos decimales (centavos).</translation>
    </message>
    <message>
        <source>Amount must be at most %1.</source>
        <translation>El monto no puede superar %1.</translation>
    </message>
    <message>
        <source>Description can have at most %1 characters.</source>
        <translation>La descripción admite como máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>There is no active account to record this in. Add an account first.</source>
        <translation>No hay ninguna cuenta activa donde registrarla. Agrega una cuenta primero.</translation>
    </message>
    <message>
        <source>Notes can have at most %1 characters.</source>
        <translation>Las notas admiten como máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>No active account</source>
        <translation>Ninguna cuenta activa</translation>
    </message>
    <message>
        <source>The stored amount was %1; it is shown and saved rounded to cents.</source>
        <translation>El monto guardado era %1; se muestra y se guarda redondeado a centavos.</translation>
    </message>
    <message>
        <source>Used before for %1</source>
        <translation>Usada antes para %1</translation>
    </message>
</context>
<context>
    <name>PantallaImportacion</name>
    <message>
        <source>Account without a name</source>
        <translation>Cuenta sin nombre</translation>
    </message>
    <message>
        <source>%1 · 1 transaction</source>
        <translation>%1 · 1 transacción</translation>
    </message>
    <message>
        <source>%1 · %2 transactions</source>
        <translation>%1 · %2 transacciones</translation>
    </message>
    <message>
        <source>Statement in this file</source>
        <translation>Extracto de este archivo</translation>
    </message>
    <message>
        <source>This file holds the statements of %1 accounts. Each one is imported on its own, into the account you choose for it.</source>
        <translation>Este archivo contiene los extractos de %1 cuentas. Cada uno se importa por separado, en la cuenta que elijas para él.</translation>
    </message>
    <message>
        <source>Month/Day/Year</source>
        <translation>Mes/Día/Año</translation>
    </message>
    <message>
        <source>Day/Month/Year</source>
        <translation>Día/Mes/Año</translation>
    </message>
    <message>
        <source>Year-Month-Day</source>
        <translation>Año-Mes-Día</translation>
    </message>
    <message>
        <source>Import Statement</source>
        <translation>Importar extracto</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Error loading accounts.</source>
        <translation>Error al cargar las cuentas.</translation>
    </message>
    <message>
        <source>No active accounts</source>
        <translation>Sin cuentas activas</translation>
    </message>
    <message>
        <source>A statement is imported into one of your accounts. Create an account first.</source>
        <translation>Un extracto se importa en una de sus cuentas. Cree primero una cuenta.</translation>
    </message>
    <message>
        <source>Go to Accounts</source>
        <translation>Ir a Cuentas</translation>
    </message>
    <message>
        <source>The accounts screen is not available yet</source>
        <translation>La pantalla de cuentas aún no está disponible</translation>
    </message>
    <message>
        <source>Import a bank statement</source>
        <translation>Importar un extracto bancario</translation>
    </message>
    <message>
        <source>Choose an OFX, QFX, QIF or CSV file exported from your bank&apos;s website. You will check every transaction before anything is saved.</source>
        <translation>Elija un archivo OFX, QFX, QIF o CSV descargado de la web de su banco. Revisará cada transacción antes de guardar nada.</translation>
    </message>
    <message>
        <source>Choose File…</source>
        <translation>Elegir archivo…</translation>
    </message>
    <message>
        <source>Choose a bank statement</source>
        <translation>Elegir un extracto bancario</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>Leyendo «%1»…</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>No se pudo leer el archivo: %1</translation>
    </message>
    <message>
        <source>This file cannot be imported</source>
        <translation>Este archivo no se puede importar</translation>
    </message>
    <message>
        <source>Choose Another File…</source>
        <translation>Elegir otro archivo…</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Marcar todas</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Desmarcar todas</translation>
    </message>
    <message>
        <source>Transactions in the statement</source>
        <translation>Transacciones del extracto</translation>
    </message>
    <message>
        <source>OFX statement</source>
        <translation>Extracto OFX</translation>
    </message>
    <message>
        <source>QIF statement</source>
        <translation>Extracto QIF</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>Archivo CSV</translation>
    </message>
    <message>
        <source>Account %1</source>
        <translation>Cuenta %1</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>No spaces</source>
        <translation>Sin ámbitos</translation>
    </message>
    <message>
        <source>Date order</source>
        <translation>Orden de la fecha</translation>
    </message>
    <message>
        <source>Every date in this file fits more than one order. Check that the dates below are right.</source>
        <translation>Todas las fechas de este archivo admiten más de un orden. Compruebe que las fechas de abajo son correctas.</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Columna %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Debit (money out)</source>
        <translation>Cargo (sale dinero)</translation>
    </message>
    <message>
        <source>Credit (money in)</source>
        <translation>Abono (entra dinero)</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Separador decimal</translation>
    </message>
    <message>
        <source>Point (1,234.56)</source>
        <translation>Punto (1,234.56)</translation>
    </message>
    <message>
        <source>Comma (1.234,56)</source>
        <translation>Coma (1.234,56)</translation>
    </message>
    <message>
        <source>Error loading the preview: %1</source>
        <translation>Error al preparar la vista previa: %1</translation>
    </message>
    <message>
        <source>In the file: %1 · New: %2 · Already imported: %3 · Possible duplicates: %4</source>
        <translation>En el archivo: %1 · Nuevas: %2 · Ya importadas: %3 · Posibles duplicados: %4</translation>
    </message>
    <message>
        <source>Import 1 Transaction</source>
        <translation>Importar 1 transacción</translation>
    </message>
    <message>
        <source>Import %1 Transactions</source>
        <translation>Importar %1 transacciones</translation>
    </message>
    <message>
        <source>Tick at least one row to import.</source>
        <translation>Marque al menos una fila para importar.</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Import undone</source>
        <translation>Importación deshecha</translation>
    </message>
    <message>
        <source>Import complete</source>
        <translation>Importación completada</translation>
    </message>
    <message>
        <source>The %1 transactions this import added were removed.</source>
        <translation>Se quitaron las %1 transacciones que añadió esta importación.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Import Another File…</source>
        <translation>Importar otro archivo…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Same description, same category</source>
        <translation>Misma descripción, misma categoría</translation>
    </message>
    <message>
        <source>A category chosen for one row goes to every row with the same description</source>
        <translation>La categoría elegida para una fila pasa a todas las filas con la misma descripción</translation>
    </message>
    <message>
        <source>Change File…</source>
        <translation>Cambiar archivo…</translation>
    </message>
    <message>
        <source>Importing…</source>
        <translation>Importando…</translation>
    </message>
    <message>
        <source>Importing… please wait</source>
        <translation>Importando… espere, por favor</translation>
    </message>
    <message>
        <source>Choose an account</source>
        <translation>Elija una cuenta</translation>
    </message>
    <message>
        <source>Reverse signs</source>
        <translation>Invertir signos</translation>
    </message>
    <message>
        <source>For files that print money spent as positive amounts</source>
        <translation>Para archivos que muestran el dinero gastado como importes positivos</translation>
    </message>
    <message>
        <source>This statement is in %1. Amounts are imported as they are, without conversion to USD.</source>
        <translation>Este extracto está en %1. Los importes se importan tal cual, sin convertirlos a USD.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Elija…</translation>
    </message>
    <message>
        <source>Every date in this file fits more than one order. Choose the order; nothing is ticked until then.</source>
        <translation>Todas las fechas de este archivo admiten más de un orden. Elija el orden; no se marca nada hasta entonces.</translation>
    </message>
    <message>
        <source>The 1 transaction this import added was removed.</source>
        <translation>Se quitó la transacción que añadió esta importación.</translation>
    </message>
</context>
<context>
    <name>PantallaMetas</name>
    <message>
        <source>Goal deleted</source>
        <translation>Meta eliminada</translation>
    </message>
    <message>
        <source>Edit Goal</source>
        <translation>Editar meta</translation>
    </message>
    <message>
        <source>New Goal</source>
        <translation>Nueva meta</translation>
    </message>
    <message>
        <source>Space: %1</source>
        <translation>Ámbito: %1</translation>
    </message>
    <message>
        <source>Name *</source>
        <translation>Nombre *</translation>
    </message>
    <message>
        <source>Target amount *</source>
        <translation>Monto objetivo *</translation>
    </message>
    <message>
        <source>Set a target date</source>
        <translation>Establecer fecha objetivo</translation>
    </message>
    <message>
        <source>Required if you want a monthly savings estimate</source>
        <translation>Necesaria si quieres un estimado mensual de ahorro</translation>
    </message>
    <message>
        <source>Clear date</source>
        <translation>Quitar fecha</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notas (opcional)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Target date</source>
        <translation>Fecha objetivo</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Metas</translation>
    </message>
    <message>
        <source>About Goals</source>
        <translation>Qué es una meta</translation>
    </message>
    <message>
        <source>New goal</source>
        <translation>Nueva meta</translation>
    </message>
    <message>
        <source>Error loading goals.</source>
        <translation>Error al cargar las metas.</translation>
    </message>
    <message>
        <source>No active spaces</source>
        <translation>Sin ámbitos activos</translation>
    </message>
    <message>
        <source>Goals belong to a space. Create one to start.</source>
        <translation>Las metas pertenecen a un ámbito. Crea uno para empezar.</translation>
    </message>
    <message>
        <source>Go to Spaces</source>
        <translation>Ir a Ámbitos</translation>
    </message>
    <message>
        <source>The spaces screen is not available yet.</source>
        <translation>La pantalla de ámbitos aún no está disponible.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>No goals yet</source>
        <translation>Sin metas todavía</translation>
    </message>
    <message>
        <source>Create a goal to start saving with purpose</source>
        <translation>Crea una meta para empezar a ahorrar con propósito</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completada</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>What is a savings goal?</source>
        <translation>¿Qué es una meta de ahorro?</translation>
    </message>
    <message>
        <source>A goal is a savings target with an amount and an optional deadline. Link transactions to a goal to watch your progress in real time.</source>
        <translation>Una meta es un objetivo de ahorro con un monto y una fecha límite opcional. Vincula transacciones a una meta para ver tu progreso en tiempo real.</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>Archive Goal</source>
        <translation>Archivar meta</translation>
    </message>
    <message>
        <source>Archiving &quot;%1&quot; will hide it from the list but keep its history. Continue?</source>
        <translation>Archivar &quot;%1&quot; la ocultará de la lista pero conservará su historial. ¿Continuar?</translation>
    </message>
    <message>
        <source>Delete Goal</source>
        <translation>Eliminar meta</translation>
    </message>
    <message>
        <source>Permanently delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar &quot;%1&quot; permanentemente? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Cannot Delete</source>
        <translation>No se puede eliminar</translation>
    </message>
    <message>
        <source>This goal has linked transactions and cannot be deleted. Would you like to archive it instead?</source>
        <translation>Esta meta tiene transacciones vinculadas y no se puede eliminar. ¿Quieres archivarla en su lugar?</translation>
    </message>
    <message>
        <source>Yes, Archive</source>
        <translation>Sí, archivar</translation>
    </message>
</context>
<context>
    <name>PantallaOnboarding</name>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Alimentación</translation>
    </message>
    <message>
        <source>Transportation</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Housing</source>
        <translation>Vivienda</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Salud</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>Entretenimiento</translation>
    </message>
    <message>
        <source>Clothing</source>
        <translation>Ropa y calzado</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>Educación</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Servicios</translation>
    </message>
    <message>
        <source>Restaurants</source>
        <translation>Restaurantes</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Viajes</translation>
    </message>
    <message>
        <source>Salary</source>
        <translation>Sueldo / Salario</translation>
    </message>
    <message>
        <source>Freelance</source>
        <translation>Freelance</translation>
    </message>
    <message>
        <source>Investments</source>
        <translation>Inversiones</translation>
    </message>
    <message>
        <source>Other income</source>
        <translation>Otros ingresos</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Paso %1 de %2</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Free, private, and local</source>
        <translation>Gratis, privada y local</translation>
    </message>
    <message>
        <source>Before you begin: Ordavi Finance is designed to help you organize money without sending your data to Brenvik Software owned servers.</source>
        <translation>Antes de empezar: Ordavi Finance fue diseñada para que organices tu dinero sin entregar tus datos a servidores propios de Brenvik Software.</translation>
    </message>
    <message>
        <source>Your accounts, transactions, goals, receipts, and preferences live on this device, with backups under your control.</source>
        <translation>Tus cuentas, movimientos, metas, recibos y preferencias viven en este dispositivo, con backups bajo tu control.</translation>
    </message>
    <message>
        <source>No email is required, no remote user is created, and you can use the app offline. Nothing is synced: your data stays on this computer.</source>
        <translation>No pedimos correo electrónico, no creamos usuario remoto y puedes usar la app sin conexión. No se sincroniza nada: tus datos se quedan en este equipo.</translation>
    </message>
    <message>
        <source>Your personal space</source>
        <translation>Tu espacio personal</translation>
    </message>
    <message>
        <source>A space groups your accounts and categories. Start with a personal one.</source>
        <translation>Un espacio organiza tus cuentas y categorías. Empieza con uno personal.</translation>
    </message>
    <message>
        <source>Space name</source>
        <translation>Nombre del espacio</translation>
    </message>
    <message>
        <source>Your first account</source>
        <translation>Tu primera cuenta</translation>
    </message>
    <message>
        <source>Where do you keep your money? Add the account you use most.</source>
        <translation>¿Dónde guardas tu dinero? Agrega la cuenta que más uses.</translation>
    </message>
    <message>
        <source>Account name</source>
        <translation>Nombre de la cuenta</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Efectivo</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Current balance (optional)</source>
        <translation>Saldo actual (opcional)</translation>
    </message>
    <message>
        <source>Expense categories</source>
        <translation>Categorías de gasto</translation>
    </message>
    <message>
        <source>Choose the ones you use often. You can add more later.</source>
        <translation>Elige las que uses habitualmente. Puedes agregar más después.</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Go to Ordavi Finance</source>
        <translation>Ir a Ordavi Finance</translation>
    </message>
</context>
<context>
    <name>PantallaPresupuesto</name>
    <message>
        <source>Choose a space</source>
        <translation>Elige un ámbito</translation>
    </message>
    <message>
        <source>Monthly Budget</source>
        <translation>Presupuesto mensual</translation>
    </message>
    <message>
        <source>Assignment mode</source>
        <translation>Modo de asignación</translation>
    </message>
    <message>
        <source>Error loading:</source>
        <translation>Error al cargar:</translation>
    </message>
    <message>
        <source>You have no active personal space.
Create one in Spaces first.</source>
        <translation>No tienes un ámbito personal activo.
Crea uno en Ámbitos primero.</translation>
    </message>
    <message>
        <source>No expense categories in this space.
Create one in Categories.</source>
        <translation>No hay categorías de gasto en este ámbito.
Crea una en Categorías.</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Total assigned</source>
        <translation>Total asignado</translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation>Sobre presupuesto</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Sin asignar</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Asignado</translation>
    </message>
    <message>
        <source>Spent</source>
        <translation>Gastado</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>You define how much to assign each month</source>
        <translation>Tú defines cuánto asignas cada mes</translation>
    </message>
    <message>
        <source>By percentage</source>
        <translation>Por porcentaje</translation>
    </message>
    <message>
        <source>The app calculates based on your income</source>
        <translation>La app calcula según tus ingresos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Error loading: %1</source>
        <translation>Error al cargar: %1</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Monthly Income</source>
        <translation>Ingresos del mes</translation>
    </message>
    <message>
        <source>Calculated from your transactions</source>
        <translation>Calculado de tus transacciones</translation>
    </message>
    <message>
        <source>Manual amount</source>
        <translation>Monto manual</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Assign budget</source>
        <translation>Asignar presupuesto</translation>
    </message>
    <message>
        <source>Initial balance</source>
        <translation>Saldo inicial</translation>
    </message>
    <message>
        <source>How much did you have in this category before you started?</source>
        <translation>¿Cuánto tenías en esta categoría antes de empezar?</translation>
    </message>
    <message>
        <source>Percentage of income (%)</source>
        <translation>Porcentaje del ingreso (%)</translation>
    </message>
    <message>
        <source>Amount to assign this month</source>
        <translation>Monto a asignar este mes</translation>
    </message>
</context>
<context>
    <name>PantallaPrevision</name>
    <message>
        <source>Cash-flow forecast</source>
        <translation>Previsión de caja</translation>
    </message>
    <message>
        <source>Error loading the forecast</source>
        <translation>Error al cargar la previsión</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>the preferences cannot be written</source>
        <translation>no se pueden escribir las preferencias</translation>
    </message>
    <message>
        <source>No accounts</source>
        <translation>Sin cuentas</translation>
    </message>
    <message>
        <source>Add an account to see how long your money will last.</source>
        <translation>Añade una cuenta para ver cuánto te durará el dinero.</translation>
    </message>
    <message>
        <source>Go to accounts</source>
        <translation>Ir a cuentas</translation>
    </message>
    <message>
        <source>The accounts screen is not available yet</source>
        <translation>La pantalla de cuentas aún no está disponible</translation>
    </message>
    <message>
        <source>Days to forecast</source>
        <translation>Días de previsión</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 días</translation>
    </message>
    <message>
        <source>60 days</source>
        <translation>60 días</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 días</translation>
    </message>
    <message>
        <source>Include goal savings</source>
        <translation>Incluir el ahorro para metas</translation>
    </message>
    <message>
        <source>Each goal&apos;s monthly suggestion, set aside on the 1st</source>
        <translation>La sugerencia mensual de cada meta, apartada el día 1</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>All accounts</source>
        <translation>Todas las cuentas</translation>
    </message>
    <message>
        <source>%1. Today %2. %3. On %4, %5.</source>
        <translation>%1. Hoy %2. %3. El %4, %5.</translation>
    </message>
    <message>
        <source>Balance forecast</source>
        <translation>Previsión del saldo</translation>
    </message>
    <message>
        <source>Today %1 · on %2</source>
        <translation>Hoy %1 · el %2</translation>
    </message>
    <message>
        <source>%1: today %2, on %3 %4</source>
        <translation>%1: hoy %2, el %3 %4</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>Nothing scheduled in these days</source>
        <translation>Nada programado en estos días</translation>
    </message>
    <message>
        <source>Balance %1</source>
        <translation>Saldo %1</translation>
    </message>
    <message>
        <source>%1, %2: %3; balance %4</source>
        <translation>%1, %2: %3; saldo %4</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Próximos movimientos</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>PantallaPrivacidad</name>
    <message>
        <source>Read attached receipts</source>
        <translation>Leer los recibos adjuntos</translation>
    </message>
    <message>
        <source>Receipt pictures and PDFs you attach are read on this computer to fill in the amount, date and description. Nothing is sent anywhere.</source>
        <translation>Las imágenes y los PDF de recibos que adjuntas se leen en este equipo para rellenar el monto, la fecha y la descripción. No se envía nada a ningún sitio.</translation>
    </message>
    <message>
        <source>Local protection could not be read. Check that your system keyring is unlocked, then open this screen again.</source>
        <translation>No se pudo leer la protección local. Comprueba que el llavero del sistema esté desbloqueado y vuelve a abrir esta pantalla.</translation>
    </message>
    <message>
        <source>Local protection could not be changed. Check that your system keyring is unlocked, then try again.</source>
        <translation>No se pudo cambiar la protección local. Comprueba que el llavero del sistema esté desbloqueado e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>No sync</source>
        <translation>Sin sincronización</translation>
    </message>
    <message>
        <source>Your data is yours</source>
        <translation>Tus datos son tuyos</translation>
    </message>
    <message>
        <source>Ordavi Finance stores your financial information locally, does not require an email address, and does not use owned servers to store your personal data.</source>
        <translation>Ordavi Finance guarda tu información financiera localmente, no pide correo electrónico y no usa servidores propios para almacenar tus datos personales.</translation>
    </message>
    <message>
        <source>Local protection</source>
        <translation>Protección local</translation>
    </message>
    <message>
        <source>The app will ask for local unlock before showing your data.</source>
        <translation>La app pedirá desbloqueo local antes de mostrar tus datos.</translation>
    </message>
    <message>
        <source>The app opens directly on this device.</source>
        <translation>La app abre directamente en este dispositivo.</translation>
    </message>
    <message>
        <source>Local PIN or password is on, with biometrics enabled.</source>
        <translation>PIN o contraseña local activos, con biometría habilitada.</translation>
    </message>
    <message>
        <source>Local PIN or password is on.</source>
        <translation>PIN o contraseña local activos.</translation>
    </message>
    <message>
        <source>Turn on a local PIN or password whenever you want an extra layer of protection.</source>
        <translation>Activa un PIN o contraseña local cuando quieras añadir una capa de protección.</translation>
    </message>
    <message>
        <source>Require unlock when opening</source>
        <translation>Pedir desbloqueo al abrir</translation>
    </message>
    <message>
        <source>Manage local protection</source>
        <translation>Administrar protección local</translation>
    </message>
    <message>
        <source>Turn on local protection</source>
        <translation>Activar protección local</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Local data</source>
        <translation>Datos locales</translation>
    </message>
    <message>
        <source>Your accounts, transactions, budgets, goals, receipts, reports, mileage, language, theme, and preferences are stored in the local database and files on this device. You can use the app without an internet connection.</source>
        <translation>Tus cuentas, movimientos, presupuestos, metas, recibos, reportes, millas, idioma, tema y preferencias se guardan en la base de datos y archivos locales de este dispositivo. Puedes usar la app sin conexión a internet.</translation>
    </message>
    <message>
        <source>No owned servers</source>
        <translation>Sin servidores propios</translation>
    </message>
    <message>
        <source>Brenvik Software does not store users, email addresses, passwords, transactions, receipts, reports, or tax information on owned servers. The app works without creating a remote account.</source>
        <translation>Brenvik Software no guarda en servidores propios usuarios, correos electrónicos, contraseñas, transacciones, recibos, reportes ni información fiscal. La app funciona sin crear una cuenta remota.</translation>
    </message>
    <message>
        <source>Local account</source>
        <translation>Cuenta local</translation>
    </message>
    <message>
        <source>The local account only protects this installation with a PIN or password, of which only a verifier is kept, in the system keyring or your settings file. It does not create a remote user or send credentials to servers.</source>
        <translation>La cuenta local solo protege esta instalación con un PIN o una contraseña, de los que solo se guarda un verificador, en el llavero del sistema o en tu archivo de ajustes. No crea un usuario remoto ni envía credenciales a servidores.</translation>
    </message>
    <message>
        <source>Backups and exports</source>
        <translation>Backups y exportaciones</translation>
    </message>
    <message>
        <source>Backups, CSV files, PDFs, and receipts leave the app only when you choose to save, open, or share them. Keep backups if you need to recover your data.</source>
        <translation>Las copias de seguridad, CSV, PDF y recibos salen de la app únicamente cuando eliges guardarlos, abrirlos o compartirlos. Conserva backups si necesitas recuperar tus datos.</translation>
    </message>
    <message>
        <source>This desktop version does not sync. Your data stays on this computer; to move it or keep a copy, use manual backups.</source>
        <translation>Esta versión de escritorio no sincroniza. Tus datos se quedan en este equipo; para moverlos o guardar una copia, usa copias de seguridad manuales.</translation>
    </message>
    <message>
        <source>Local protection turned off</source>
        <translation>Protección local desactivada</translation>
    </message>
    <message>
        <source>What the lock protects</source>
        <translation>Lo que protege el bloqueo</translation>
    </message>
    <message>
        <source>The lock keeps a person at this computer out of the app. It does not encrypt your data: anyone who can read your files can open the ledger with another program, and can try every 4-digit PIN against the stored verifier in minutes. Use a password rather than a PIN, and turn on your system&apos;s disk encryption to protect the files themselves.</source>
        <translation>El bloqueo impide que una persona frente a este equipo entre en la app. No cifra tus datos: quien pueda leer tus archivos puede abrir el archivo de datos con otro programa y probar todos los PIN de 4 dígitos contra el verificador guardado en minutos. Usa una contraseña en lugar de un PIN y activa el cifrado de disco de tu sistema para proteger los propios archivos.</translation>
    </message>
</context>
<context>
    <name>PantallaRecibos</name>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Receipts</source>
        <translation>Recibos</translation>
    </message>
    <message>
        <source>Add receipt</source>
        <translation>Agregar recibo</translation>
    </message>
    <message>
        <source>No receipts yet</source>
        <translation>Sin recibos todavía</translation>
    </message>
    <message>
        <source>Tap + to attach a photo or PDF</source>
        <translation>Toca + para adjuntar una foto o PDF</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Choose a PDF file</source>
        <translation>Elige un archivo PDF</translation>
    </message>
    <message>
        <source>Could not open file</source>
        <translation>No se pudo abrir el archivo</translation>
    </message>
    <message>
        <source>Delete Receipt</source>
        <translation>Eliminar recibo</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar &quot;%1&quot;? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Error deleting: %1</source>
        <translation>Error al eliminar: %1</translation>
    </message>
    <message>
        <source>Picture not available</source>
        <translation>Imagen no disponible</translation>
    </message>
    <message>
        <source>Receipt picture</source>
        <translation>Imagen del recibo</translation>
    </message>
</context>
<context>
    <name>PantallaRecurrentes</name>
    <message>
        <source>Recurring transaction deleted</source>
        <translation>Transacción recurrente eliminada</translation>
    </message>
    <message>
        <source>Recurring</source>
        <translation>Recurrentes</translation>
    </message>
    <message>
        <source>New recurring</source>
        <translation>Nueva recurrente</translation>
    </message>
    <message>
        <source>Error loading recurring transactions.</source>
        <translation>Error al cargar las transacciones recurrentes.</translation>
    </message>
    <message>
        <source>No recurring transactions.
Add one with the + button.</source>
        <translation>No hay transacciones recurrentes.
Agrega una con el botón +.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausada</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Error deleting: %1</source>
        <translation>Error al eliminar: %1</translation>
    </message>
    <message>
        <source>Delete recurring?</source>
        <translation>¿Eliminar recurrente?</translation>
    </message>
    <message>
        <source>The recurring transaction will be deleted. Already recorded transactions won&apos;t be affected.</source>
        <translation>Se eliminará la transacción recurrente. Las transacciones ya registradas no se verán afectadas.</translation>
    </message>
</context>
<context>
    <name>PantallaRegistroMillas</name>
    <message>
        <source>Trip deleted</source>
        <translation>Viaje eliminado</translation>
    </message>
    <message>
        <source>Delete trip</source>
        <translation>Eliminar viaje</translation>
    </message>
    <message>
        <source>Business Mileage — %1</source>
        <translation>Millas de Negocio — %1</translation>
    </message>
    <message>
        <source>About mileage log</source>
        <translation>Sobre el registro de millas</translation>
    </message>
    <message>
        <source>New trip</source>
        <translation>Nuevo viaje</translation>
    </message>
    <message>
        <source>Error loading trips.</source>
        <translation>Error al cargar los viajes.</translation>
    </message>
    <message>
        <source>Total %1: %2</source>
        <translation>Total %1: %2</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Año anterior</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Estimated deduction: %1</source>
        <translation>Deducción estimada: %1</translation>
    </message>
    <message>
        <source>No trips logged</source>
        <translation>Sin viajes registrados</translation>
    </message>
    <message>
        <source>Tap + to log a business trip</source>
        <translation>Toca + para registrar un viaje de negocio</translation>
    </message>
    <message>
        <source>Delete Trip</source>
        <translation>Eliminar viaje</translation>
    </message>
    <message>
        <source>Delete this trip? This cannot be undone.</source>
        <translation>¿Eliminar este viaje? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Error deleting: %1</source>
        <translation>Error al eliminar: %1</translation>
    </message>
    <message>
        <source>What is this?</source>
        <translation>¿Para qué sirve?</translation>
    </message>
    <message>
        <source>Log your business vehicle trips here. The IRS allows deducting miles at the standard mileage rate instead of actual vehicle expenses. The Tax Center calculates your deduction automatically.</source>
        <translation>Registra los viajes en automóvil por razones de negocio. El IRS permite deducir las millas usando la tarifa estándar en lugar de los gastos reales de vehículo. El Centro Fiscal calcula la deducción automáticamente.</translation>
    </message>
</context>
<context>
    <name>PantallaReportes</name>
    <message>
        <source>Reports</source>
        <translation>Reportes</translation>
    </message>
    <message>
        <source>Error loading reports</source>
        <translation>Error al cargar los reportes</translation>
    </message>
    <message>
        <source>Months in the trend charts</source>
        <translation>Meses en los gráficos de tendencia</translation>
    </message>
    <message>
        <source>6 months</source>
        <translation>6 meses</translation>
    </message>
    <message>
        <source>12 months</source>
        <translation>12 meses</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Spending by category</source>
        <translation>Gastos por categoría</translation>
    </message>
    <message>
        <source>No spending this month</source>
        <translation>Sin gastos este mes</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>%1: %2 (%3%)</source>
        <translation>%1: %2 (%3 %)</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Income vs Expenses · Last 12 months</source>
        <translation>Ingresos vs Gastos · Últimos 12 meses</translation>
    </message>
    <message>
        <source>Income vs Expenses · Last 6 months</source>
        <translation>Ingresos vs Gastos · Últimos 6 meses</translation>
    </message>
    <message>
        <source>Balance evolution · Last 12 months</source>
        <translation>Evolución del saldo · Últimos 12 meses</translation>
    </message>
    <message>
        <source>Balance evolution · Last 6 months</source>
        <translation>Evolución del saldo · Últimos 6 meses</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>the preferences cannot be written</source>
        <translation>no se pueden escribir las preferencias</translation>
    </message>
    <message>
        <source>File ready</source>
        <translation>Archivo listo</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Parte</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Month by month</source>
        <translation>Mes a mes</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Month-end balance</source>
        <translation>Saldo a fin de mes</translation>
    </message>
</context>
<context>
    <name>PantallaResumenInteligente</name>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Transaction saved</source>
        <translation>Movimiento guardado</translation>
    </message>
    <message>
        <source>No transactions to delete</source>
        <translation>No hay transacciones que borrar</translation>
    </message>
    <message>
        <source>Error deleting: %1</source>
        <translation>Error al eliminar: %1</translation>
    </message>
    <message>
        <source>Transaction deleted</source>
        <translation>Transacción borrada</translation>
    </message>
    <message>
        <source>Smart summary</source>
        <translation>Resumen inteligente</translation>
    </message>
    <message>
        <source>Accounts:</source>
        <translation>Cuentas:</translation>
    </message>
    <message>
        <source>Total balance: %1</source>
        <translation>Saldo total: %1</translation>
    </message>
    <message>
        <source>- Income: %1</source>
        <translation>- Ingresos: %1</translation>
    </message>
    <message>
        <source>- Expenses: %1</source>
        <translation>- Gastos: %1</translation>
    </message>
    <message>
        <source>- Net: %1</source>
        <translation>- Neto: %1</translation>
    </message>
    <message>
        <source>This month:</source>
        <translation>Este mes:</translation>
    </message>
    <message>
        <source>This year:</source>
        <translation>Este año:</translation>
    </message>
    <message>
        <source>Monthly detail:</source>
        <translation>Detalle mensual:</translation>
    </message>
    <message>
        <source>- %1: +%2  -%3  (Net: %4)</source>
        <translation>- %1: +%2  -%3  (Neto: %4)</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Mes pasado</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Este mes</translation>
    </message>
    <message>
        <source>You have earned more than you spent this year.</source>
        <translation>Has ingresado más de lo que has gastado este año.</translation>
    </message>
    <message>
        <source>You have spent more than you earned this year.</source>
        <translation>Has gastado más de lo que ha entrado este año.</translation>
    </message>
    <message>
        <source>I couldn&apos;t find: %1</source>
        <translation>No encontré: %1</translation>
    </message>
    <message>
        <source>Expenses (%1): %2</source>
        <translation>Gastos (%1): %2</translation>
    </message>
    <message>
        <source>Income (%1): %2</source>
        <translation>Ingresos (%1): %2</translation>
    </message>
    <message>
        <source>Top expense (%1): %2 %3</source>
        <translation>Mayor gasto (%1): %2 %3</translation>
    </message>
    <message>
        <source>Net (This year): %1</source>
        <translation>Neto (Este año): %1</translation>
    </message>
    <message>
        <source>I didn&apos;t get that. Try, for example: “spent 40 on food yesterday”, “total balance” or “how much did I spend this month?”</source>
        <translation>No lo entendí. Prueba, por ejemplo: «gasté 40 en comida ayer», «saldo total» o «¿cuánto gasté este mes?»</translation>
    </message>
    <message>
        <source>Error loading the summary</source>
        <translation>Error al cargar el resumen</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Exportar a PDF</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Top expenses by category</source>
        <translation>Top gastos por categoría</translation>
    </message>
    <message>
        <source>This year</source>
        <translation>Este año</translation>
    </message>
    <message>
        <source>Monthly detail</source>
        <translation>Detalle mensual</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>Total balance</source>
        <translation>Saldo total</translation>
    </message>
    <message>
        <source>File ready</source>
        <translation>Archivo listo</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Type an expense or a question</source>
        <translation>Escribe un gasto o una pregunta</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Trabajando…</translation>
    </message>
    <message>
        <source>E.g. &quot;add 25 for food&quot;, &quot;balance of Bank&quot;, &quot;how much did I spend this month&quot;</source>
        <translation>Ej.: «pon 25 en comida», «saldo de Banco», «cuánto gasté este mes»</translation>
    </message>
    <message>
        <source>Confirm transaction</source>
        <translation>Confirmar movimiento</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Income</source>
        <comment>one transaction&apos;s type</comment>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Gasto</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Delete the last transaction?</source>
        <translation>¿Borrar la última transacción?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>PantallaTerminos</name>
    <message>
        <source>Your agreement could not be recorded. Please try again.</source>
        <translation>No se pudo registrar tu aceptación. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Local data and no owned servers</source>
        <translation>Datos locales y sin servidores propios</translation>
    </message>
    <message>
        <source>Your accounts, transactions, budgets, goals, receipts, reports, mileage, and preferences are stored primarily on this device. Brenvik Software does not maintain owned servers to store users, email addresses, passwords, transactions, receipts, or personal financial data.</source>
        <translation>Tus cuentas, transacciones, presupuestos, metas, recibos, reportes, millas y preferencias se guardan principalmente en este dispositivo. Brenvik Software no mantiene servidores propios para guardar usuarios, correos electrónicos, contraseñas, transacciones, recibos ni datos financieros personales.</translation>
    </message>
    <message>
        <source>No cloud sync</source>
        <translation>Sin sincronización en la nube</translation>
    </message>
    <message>
        <source>This desktop version does not sync: your data stays on this computer, and no cloud account of any kind is used. To move your data or keep a copy elsewhere, use backups.</source>
        <translation>Esta versión de escritorio no sincroniza: tus datos se quedan en este equipo y no se usa ninguna cuenta en la nube. Para mover tus datos o guardar una copia en otro sitio, usa las copias de seguridad.</translation>
    </message>
    <message>
        <source>Backups, exports, and recovery</source>
        <translation>Backups, exportaciones y recuperación</translation>
    </message>
    <message>
        <source>Because your data stays under your local control, you are also responsible for keeping backups and protecting your device. CSV/PDF exports, backup files, and receipts leave the app only when you choose to save, open, or share them.</source>
        <translation>Como los datos viven bajo tu control local, también eres responsable de conservar backups y proteger tu dispositivo. Las exportaciones CSV/PDF, archivos de respaldo y recibos que compartas salen de la app solo cuando tú eliges guardarlos, abrirlos o compartirlos.</translation>
    </message>
    <message>
        <source>Organization tool, not advice</source>
        <translation>Herramienta de organización, no asesoría</translation>
    </message>
    <message>
        <source>Ordavi Finance helps organize personal, family, and small-business financial information. Brenvik Software is not a bank, broker, registered financial advisor, accountant, tax advisor, or law firm. Information shown in the app is not professional advice.</source>
        <translation>Ordavi Finance ayuda a organizar información financiera personal, familiar o de pequeño negocio. Brenvik Software no es banco, broker, asesor financiero registrado, contador, asesor fiscal ni despacho legal. La información mostrada no constituye consejo profesional.</translation>
    </message>
    <message>
        <source>Tax estimates</source>
        <translation>Estimaciones fiscales</translation>
    </message>
    <message>
        <source>Calculations related to Schedule C, business mileage, deductions, and tax reports are estimates based on the data you enter. They may contain errors or may not reflect your specific situation. Always verify with a CPA, authorized preparer, or tax advisor before filing returns.</source>
        <translation>Los cálculos relacionados con Schedule C, millas de negocio, deducciones y reportes fiscales son estimaciones basadas en los datos que ingresas. Pueden contener errores o no reflejar tu situación particular. Verifica siempre con un CPA, preparador autorizado o asesor fiscal antes de presentar declaraciones.</translation>
    </message>
    <message>
        <source>Limitation of liability</source>
        <translation>Limitación de responsabilidad</translation>
    </message>
    <message>
        <source>You use the app at your own risk. Brenvik Software is not liable for economic losses, tax penalties, fines, data loss, file corruption, or decisions made based on information shown by the app, except where applicable law says otherwise.</source>
        <translation>Usas la app bajo tu propia responsabilidad. Brenvik Software no se hace responsable de pérdidas económicas, sanciones fiscales, multas, pérdida de datos, corrupción de archivos o decisiones tomadas con base en la información mostrada por la app, salvo donde la ley aplicable indique lo contrario.</translation>
    </message>
    <message>
        <source>Terms and Privacy</source>
        <translation>Términos y privacidad</translation>
    </message>
    <message>
        <source>App use, local data, and disclaimer</source>
        <translation>Uso de la app, datos locales y descargo de responsabilidad</translation>
    </message>
    <message>
        <source>I have read and agree to these terms and privacy notice</source>
        <translation>He leído y acepto estos términos y aviso de privacidad</translation>
    </message>
    <message>
        <source>I agree and continue</source>
        <translation>Acepto y continuar</translation>
    </message>
</context>
<context>
    <name>PantallaTransacciones</name>
    <message>
        <source>Transaction deleted</source>
        <translation>Transacción eliminada</translation>
    </message>
    <message>
        <source>New from receipt…</source>
        <translation>Nueva desde un recibo…</translation>
    </message>
    <message>
        <source>Choose a receipt</source>
        <translation>Elige un recibo</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Transacciones</translation>
    </message>
    <message>
        <source>Search transactions…</source>
        <translation>Buscar transacciones…</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>About this screen</source>
        <translation>Qué es esta pantalla</translation>
    </message>
    <message>
        <source>New transaction</source>
        <translation>Nueva transacción</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Borrar búsqueda</translation>
    </message>
    <message>
        <source>Remove filter</source>
        <translation>Quitar filtro</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Limpiar filtros</translation>
    </message>
    <message>
        <source>Error loading transactions.
%1</source>
        <translation>Error al cargar las transacciones.
%1</translation>
    </message>
    <message>
        <source>No active accounts</source>
        <translation>Sin cuentas activas</translation>
    </message>
    <message>
        <source>You need at least one active account to record transactions</source>
        <translation>Necesitas al menos una cuenta activa para registrar transacciones</translation>
    </message>
    <message>
        <source>Go to Accounts</source>
        <translation>Ir a Cuentas</translation>
    </message>
    <message>
        <source>No transactions this month</source>
        <translation>Sin transacciones este mes</translation>
    </message>
    <message>
        <source>No results for &quot;%1&quot;</source>
        <translation>Sin resultados para &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Record your first transaction by tapping the + button</source>
        <translation>Registra tu primer movimiento tocando el botón +</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Delete Transaction</source>
        <translation>Eliminar transacción</translation>
    </message>
    <message>
        <source>Permanently delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar &quot;%1&quot; permanentemente? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Error deleting: %1</source>
        <translation>Error al eliminar: %1</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>File ready</source>
        <translation>Archivo listo</translation>
    </message>
    <message>
        <source>Export error: %1</source>
        <translation>Error al exportar: %1</translation>
    </message>
    <message>
        <source>Here you record every money movement: income you receive, expenses you make, and transfers between your own accounts. Movements are grouped by day and you can browse month by month.</source>
        <translation>Aquí registras cada movimiento de dinero: ingresos que recibes, gastos que haces y transferencias entre tus propias cuentas. Los movimientos se agrupan por día y puedes navegar mes a mes.</translation>
    </message>
    <message>
        <source>The accounts screen is not available yet</source>
        <translation>La pantalla de cuentas aún no está disponible</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Import statement</source>
        <translation>Importar extracto</translation>
    </message>
</context>
<context>
    <name>PickerMes</name>
    <message>
        <source>Select month</source>
        <translation>Seleccionar mes</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Año anterior</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Plataforma</name>
    <message>
        <source>Choose a picture</source>
        <translation>Elegir una imagen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Take photo</source>
        <translation>Tomar foto</translation>
    </message>
    <message>
        <source>No camera was found.</source>
        <translation>No se encontró ninguna cámara.</translation>
    </message>
</context>
<context>
    <name>Recibos</name>
    <message>
        <source>The file &quot;%1&quot; is no longer there. Remove it or choose it again.</source>
        <translation>El archivo &quot;%1&quot; ya no está. Quítalo o vuelve a elegirlo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a picture that can be opened. Choose a photo or a PDF.</source>
        <translation>&quot;%1&quot; no es una imagen que se pueda abrir. Elige una foto o un PDF.</translation>
    </message>
    <message>
        <source>The receipt &quot;%1&quot; could not be copied into the receipts folder.</source>
        <translation>No se pudo copiar el recibo &quot;%1&quot; a la carpeta de recibos.</translation>
    </message>
</context>
<context>
    <name>ReglasImportacion</name>
    <message>
        <source>This file is not a bank statement. Export an OFX, QFX, QIF or CSV file from your bank&apos;s website and try again.</source>
        <translation>Este archivo no es un extracto bancario. Descargue un archivo OFX, QFX, QIF o CSV de la web de su banco e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>This statement has no transactions.</source>
        <translation>Este extracto no tiene transacciones.</translation>
    </message>
    <message>
        <source>The file&apos;s text is in an encoding Ordavi cannot read. Save it as UTF-8 and try again.</source>
        <translation>El texto del archivo está en una codificación que Ordavi no puede leer. Guárdelo como UTF-8 e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Choose which columns hold the date and the amount.</source>
        <translation>Elija qué columnas contienen la fecha y el importe.</translation>
    </message>
    <message>
        <source>Row %1 has words where the chosen columns should hold a date and an amount. Check which columns hold them.</source>
        <translation>La fila %1 tiene palabras donde las columnas elegidas deberían tener una fecha y un importe. Compruebe qué columnas los contienen.</translation>
    </message>
    <message>
        <source>The chosen columns do not hold dates and amounts. Check which columns hold them.</source>
        <translation>Las columnas elegidas no contienen fechas ni importes. Compruebe qué columnas los contienen.</translation>
    </message>
    <message>
        <source>Some dates in this file cannot be read. Check the date order.</source>
        <translation>Algunas fechas de este archivo no se pueden leer. Compruebe el orden de la fecha.</translation>
    </message>
    <message>
        <source>Some amounts in this file cannot be read. Check the decimal separator.</source>
        <translation>Algunos importes de este archivo no se pueden leer. Compruebe el separador decimal.</translation>
    </message>
    <message>
        <source>This file is too large to be a bank statement (over 20 MB).</source>
        <translation>Este archivo es demasiado grande para ser un extracto bancario (más de 20 MB).</translation>
    </message>
    <message>
        <source>The file could not be opened.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message>
        <source>%1 added, %2 already there, %3 skipped</source>
        <translation>Añadidas: %1 · Ya estaban: %2 · Omitidas: %3</translation>
    </message>
    <message>
        <source>This file is incomplete (cut short). Download it again.</source>
        <translation>Este archivo está incompleto (cortado). Descárguelo de nuevo.</translation>
    </message>
    <message>
        <source>The amount in row %1 is over $999,999,999.99, the most one transaction can hold.</source>
        <translation>El importe de la fila %1 supera 999.999.999,99 $, lo máximo que admite una transacción.</translation>
    </message>
    <message>
        <source>An amount in this file is over $999,999,999.99, the most one transaction can hold.</source>
        <translation>Un importe de este archivo supera 999.999.999,99 $, lo máximo que admite una transacción.</translation>
    </message>
    <message>
        <source>Another statement is still being read. Try again in a moment.</source>
        <translation>Todavía se está leyendo otro extracto. Inténtelo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>The date in row %1 cannot be read. Check the date order.</source>
        <translation>La fecha de la fila %1 no se puede leer. Compruebe el orden de las fechas.</translation>
    </message>
    <message>
        <source>The amount in row %1 cannot be read. Check the decimal separator.</source>
        <translation>El importe de la fila %1 no se puede leer. Compruebe el separador decimal.</translation>
    </message>
    <message>
        <source>Row %1 has fewer cells than the columns chosen.</source>
        <translation>La fila %1 tiene menos celdas que las columnas elegidas.</translation>
    </message>
    <message>
        <source>1 row skipped: no date</source>
        <translation>1 fila omitida: sin fecha</translation>
    </message>
    <message>
        <source>%1 rows skipped: no date</source>
        <translation>%1 filas omitidas: sin fecha</translation>
    </message>
    <message>
        <source>1 row skipped: no amount</source>
        <translation>1 fila omitida: sin importe</translation>
    </message>
    <message>
        <source>%1 rows skipped: no amount</source>
        <translation>%1 filas omitidas: sin importe</translation>
    </message>
</context>
<context>
    <name>ReglasMetas</name>
    <message>
        <source>Save %1/month to make it</source>
        <translation>Ahorra %1/mes para llegar a tiempo</translation>
    </message>
    <message>
        <source>Past due</source>
        <translation>Fecha límite superada</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>· Due %1</source>
        <translation>· Antes del %1</translation>
    </message>
    <message>
        <source>Name is required.</source>
        <translation>El nombre es obligatorio.</translation>
    </message>
    <message>
        <source>Name must be at least 2 characters.</source>
        <translation>El nombre debe tener al menos 2 caracteres.</translation>
    </message>
    <message>
        <source>A goal with that name already exists in this space.</source>
        <translation>Ya existe una meta con ese nombre en este ámbito.</translation>
    </message>
    <message>
        <source>Amount is required.</source>
        <translation>El monto es obligatorio.</translation>
    </message>
    <message>
        <source>Enter a valid number greater than 0.</source>
        <translation>Ingresa un número válido mayor a 0.</translation>
    </message>
    <message>
        <source>Use at most two decimals (cents).</source>
        <translation>Usa como máximo dos decimales (centavos).</translation>
    </message>
    <message>
        <source>Amount must be at most %1.</source>
        <translation>El monto no puede superar %1.</translation>
    </message>
    <message>
        <source>Shorten the name to %1 characters or fewer.</source>
        <translation>Acorta el nombre a %1 caracteres o menos.</translation>
    </message>
</context>
<context>
    <name>ReglasPresupuesto</name>
    <message>
        <source>Enter a valid percentage.</source>
        <translation>Ingresa un porcentaje válido.</translation>
    </message>
    <message>
        <source>Enter a valid amount.</source>
        <translation>Ingresa un monto válido.</translation>
    </message>
    <message>
        <source>Use at most two decimals (cents).</source>
        <translation>Usa como máximo dos decimales (centavos).</translation>
    </message>
    <message>
        <source>Amount must be at most %1.</source>
        <translation>El monto no puede superar %1.</translation>
    </message>
</context>
<context>
    <name>RellenoRecibo</name>
    <message>
        <source>Not found on the receipt</source>
        <translation>No aparece en el recibo</translation>
    </message>
    <message>
        <source>The receipt shows no total line (largest amount %1)</source>
        <translation>El recibo no muestra una línea de total (importe mayor %1)</translation>
    </message>
    <message>
        <source>The receipt&apos;s date can be read two ways (%1)</source>
        <translation>La fecha del recibo se puede leer de dos formas (%1)</translation>
    </message>
    <message>
        <source>The receipt&apos;s date is still to come (%1)</source>
        <translation>La fecha del recibo aún no ha llegado (%1)</translation>
    </message>
    <message>
        <source>The receipt&apos;s date is years back (%1)</source>
        <translation>La fecha del recibo es de hace años (%1)</translation>
    </message>
    <message>
        <source>Hard to read on the receipt (%1)</source>
        <translation>Difícil de leer en el recibo (%1)</translation>
    </message>
    <message>
        <source>From receipt</source>
        <translation>Del recibo</translation>
    </message>
    <message>
        <source>The receipt is in another currency (%1 %2)</source>
        <translation>El recibo está en otra moneda (%1 %2)</translation>
    </message>
    <message>
        <source>The receipt&apos;s date is outside the dates a transaction may have (%1)</source>
        <translation>La fecha del recibo está fuera de las fechas que admite una transacción (%1)</translation>
    </message>
</context>
<context>
    <name>ScheduleCLinea</name>
    <message>
        <source>Business Income</source>
        <translation>Ingresos del negocio</translation>
    </message>
    <message>
        <source>Advertising</source>
        <translation>Publicidad</translation>
    </message>
    <message>
        <source>Car &amp; Truck</source>
        <translation>Vehículo / Transporte</translation>
    </message>
    <message>
        <source>Commissions &amp; Fees</source>
        <translation>Comisiones y honorarios</translation>
    </message>
    <message>
        <source>Contract Labor</source>
        <translation>Mano de obra contratada</translation>
    </message>
    <message>
        <source>Depreciation</source>
        <translation>Depreciación</translation>
    </message>
    <message>
        <source>Employee Benefits</source>
        <translation>Beneficios de empleados</translation>
    </message>
    <message>
        <source>Insurance (non-health)</source>
        <translation>Seguro (no salud)</translation>
    </message>
    <message>
        <source>Interest — Mortgage</source>
        <translation>Interés hipotecario</translation>
    </message>
    <message>
        <source>Interest — Other</source>
        <translation>Interés — otro</translation>
    </message>
    <message>
        <source>Legal &amp; Professional</source>
        <translation>Legal y profesional</translation>
    </message>
    <message>
        <source>Office Expense</source>
        <translation>Gastos de oficina</translation>
    </message>
    <message>
        <source>Rent/Lease — Vehicles</source>
        <translation>Renta vehículos / equipo</translation>
    </message>
    <message>
        <source>Rent/Lease — Property</source>
        <translation>Renta — local de negocio</translation>
    </message>
    <message>
        <source>Repairs &amp; Maintenance</source>
        <translation>Reparaciones y mantenimiento</translation>
    </message>
    <message>
        <source>Supplies</source>
        <translation>Suministros</translation>
    </message>
    <message>
        <source>Taxes &amp; Licenses</source>
        <translation>Impuestos y licencias</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Viajes</translation>
    </message>
    <message>
        <source>Meals (50% deductible)</source>
        <translation>Comidas (50% deducible)</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Servicios básicos</translation>
    </message>
    <message>
        <source>Wages</source>
        <translation>Salarios</translation>
    </message>
    <message>
        <source>Other Expenses</source>
        <translation>Otros gastos</translation>
    </message>
</context>
<context>
    <name>SeccionRecibosPendientes</name>
    <message>
        <source>Add receipt</source>
        <translation>Agregar recibo</translation>
    </message>
    <message>
        <source>Error saving: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>Choose a PDF file</source>
        <translation>Elige un archivo PDF</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>SelectorRangoBusqueda</name>
    <message>
        <source>Search in</source>
        <translation>Buscar en</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Este mes</translation>
    </message>
    <message>
        <source>Last 3 months</source>
        <translation>Últimos 3 meses</translation>
    </message>
    <message>
        <source>This year</source>
        <translation>Este año</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Between dates</source>
        <translation>Entre dos fechas</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
</context>
<context>
    <name>ServicioBackup</name>
    <message>
        <source>The backup folder %1 was not found. If it is on an external drive, connect it.</source>
        <translation>No se encontró la carpeta de copias %1. Si está en un disco externo, conéctalo.</translation>
    </message>
    <message>
        <source>The app is not allowed to write in the backup folder %1.</source>
        <translation>La app no tiene permiso para escribir en la carpeta de copias %1.</translation>
    </message>
    <message>
        <source>The disk that holds the backup folder %1 is full.</source>
        <translation>El disco de la carpeta de copias %1 está lleno.</translation>
    </message>
    <message>
        <source>The copy could not be saved in the backup folder %1.</source>
        <translation>No se pudo guardar la copia en la carpeta de copias %1.</translation>
    </message>
</context>
<context>
    <name>TarjetaElemento</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>TarjetaResumenMes</name>
    <message>
        <source>Income</source>
        <translation>Ingresos</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Neto</translation>
    </message>
</context>
<context>
    <name>TarjetaTransaccion</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>TipoCuenta</name>
    <message>
        <source>Bank</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Efectivo</translation>
    </message>
    <message>
        <source>Credit Card</source>
        <translation>Tarjeta de crédito</translation>
    </message>
    <message>
        <source>Debit Card</source>
        <translation>Tarjeta de débito</translation>
    </message>
    <message>
        <source>PayPal</source>
        <translation>PayPal</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
</context>
<context>
    <name>TipoTransaccion</name>
    <message>
        <source>Income</source>
        <translation>Ingreso</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Gasto</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Transferencia</translation>
    </message>
</context>
<context>
    <name>VistaBusqueda</name>
    <message>
        <source>Totals of every result</source>
        <translation>Totales de todos los resultados</translation>
    </message>
    <message>
        <source>No transactions in this period</source>
        <translation>Sin transacciones en este período</translation>
    </message>
    <message>
        <source>No results for &quot;%1&quot;</source>
        <translation>Sin resultados para &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Adding up…</source>
        <translation>Sumando…</translation>
    </message>
    <message>
        <source>Error loading transactions.
%1</source>
        <translation>Error al cargar las transacciones.
%1</translation>
    </message>
</context>
<context>
    <name>dialogos</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>dinero</name>
    <message>
        <source>Amount must be greater than 0.</source>
        <translation>El monto debe ser mayor a 0.</translation>
    </message>
    <message>
        <source>Use at most two decimals (cents).</source>
        <translation>Usa como máximo dos decimales (centavos).</translation>
    </message>
    <message>
        <source>Amount must be at most %1.</source>
        <translation>El monto no puede superar %1.</translation>
    </message>
    <message>
        <source>Unclear amount: write cents with one or two digits (1234.50) or thousands in groups of three (1,234).</source>
        <translation>Monto poco claro: escribe los centavos con una o dos cifras (1234,50) o los miles en grupos de tres (1.234).</translation>
    </message>
    <message>
        <source>Write the amount in digits, such as 1234.56 or 1,234.56.</source>
        <translation>Escribe el monto en cifras, como 1234,56 o 1.234,56.</translation>
    </message>
</context>
<context>
    <name>piezas</name>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galería</translation>
    </message>
    <message>
        <source>PDF / File</source>
        <translation>PDF / Archivo</translation>
    </message>
</context>
<context>
    <name>recibos</name>
    <message>
        <source>The receipt file is gone.</source>
        <translation>El archivo del recibo ya no está.</translation>
    </message>
    <message>
        <source>The receipt file is empty.</source>
        <translation>El archivo del recibo está vacío.</translation>
    </message>
    <message>
        <source>The receipt file is damaged or not an image or PDF.</source>
        <translation>El archivo del recibo está dañado o no es una imagen ni un PDF.</translation>
    </message>
    <message>
        <source>The picture is too large to read.</source>
        <translation>La imagen es demasiado grande para leerla.</translation>
    </message>
    <message>
        <source>Text recognition is not installed on this computer.</source>
        <translation>El reconocimiento de texto no está instalado en este equipo.</translation>
    </message>
    <message>
        <source>Reading was cancelled.</source>
        <translation>Se canceló la lectura.</translation>
    </message>
</context>
<context>
    <name>reglas_millas</name>
    <message>
        <source>IRS Rate %1: %2¢/mi</source>
        <translation>Tarifa IRS %1: %2¢/mi</translation>
    </message>
    <message>
        <source>Enter miles driven.</source>
        <translation>Ingresa las millas recorridas.</translation>
    </message>
    <message>
        <source>Enter a number greater than 0.</source>
        <translation>Ingresa un número mayor que 0.</translation>
    </message>
    <message>
        <source>Purpose is required.</source>
        <translation>El propósito es obligatorio.</translation>
    </message>
    <message>
        <source>Unclear number: write decimals with one or two digits (12.5) or thousands in groups of three (1,234).</source>
        <translation>Número poco claro: escribe los decimales con una o dos cifras (12,5) o los miles en grupos de tres (1.234).</translation>
    </message>
    <message>
        <source>Use at most two decimals.</source>
        <translation>Usa como máximo dos decimales.</translation>
    </message>
    <message>
        <source>A trip can be at most 10,000 miles.</source>
        <translation>Un viaje puede tener como máximo 10.000 millas.</translation>
    </message>
</context>
<context>
    <name>TextoError</name>
    <message>
        <source>this account has transactions; archive it instead to keep its history</source>
        <translation>esta cuenta tiene transacciones; archívala para conservar su historial</translation>
    </message>
    <message>
        <source>transfers go to this account; archive it instead to keep its history</source>
        <translation>hay transferencias hacia esta cuenta; archívala para conservar su historial</translation>
    </message>
    <message>
        <source>this category has transactions; archive it instead to keep its history</source>
        <translation>esta categoría tiene transacciones; archívala para conservar su historial</translation>
    </message>
    <message>
        <source>transactions are linked to this goal</source>
        <translation>hay transacciones vinculadas a esta meta</translation>
    </message>
    <message>
        <source>this space still holds records</source>
        <translation>este espacio aún tiene registros</translation>
    </message>
    <message>
        <source>a restore is running; wait until it ends</source>
        <translation>se está restaurando una copia; espera a que termine</translation>
    </message>
    <message>
        <source>a file could not be read</source>
        <translation>no se pudo leer un archivo</translation>
    </message>
    <message>
        <source>a file could not be written</source>
        <translation>no se pudo escribir un archivo</translation>
    </message>
    <message>
        <source>a file could not be removed</source>
        <translation>no se pudo eliminar un archivo</translation>
    </message>
    <message>
        <source>a file&apos;s permissions could not be set</source>
        <translation>no se pudieron ajustar los permisos de un archivo</translation>
    </message>
    <message>
        <source>the PDF could not be written</source>
        <translation>no se pudo escribir el PDF</translation>
    </message>
    <message>
        <source>the export folder belongs to another user</source>
        <translation>la carpeta de exportación pertenece a otro usuario</translation>
    </message>
    <message>
        <source>that file is the ledger in use; choose another name</source>
        <translation>ese archivo es el libro en uso; elige otro nombre</translation>
    </message>
    <message>
        <source>a file stands where a folder should be</source>
        <translation>hay un archivo donde debería haber una carpeta</translation>
    </message>
    <message>
        <source>a folder stands where the file should be</source>
        <translation>hay una carpeta donde debería estar el archivo</translation>
    </message>
    <message>
        <source>the system keyring reported an error</source>
        <translation>el llavero del sistema informó de un error</translation>
    </message>
    <message>
        <source>the ledger is busy; try again in a moment</source>
        <translation>el libro está ocupado; inténtalo de nuevo en un momento</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>the ledger file may not be written</source>
        <translation>no se permite escribir en el archivo del libro</translation>
    </message>
    <message>
        <source>the disk reported an error</source>
        <translation>el disco informó de un error</translation>
    </message>
    <message>
        <source>the ledger file is damaged</source>
        <translation>el archivo del libro está dañado</translation>
    </message>
    <message>
        <source>the ledger refused the change</source>
        <translation>el libro rechazó el cambio</translation>
    </message>
    <message>
        <source>the file %1 is no longer there</source>
        <translation>el archivo %1 ya no está</translation>
    </message>
    <message>
        <source>%1 is not a picture this program can read</source>
        <translation>%1 no es una imagen que este programa pueda leer</translation>
    </message>
    <message>
        <source>the receipt could not be copied into the receipts folder</source>
        <translation>no se pudo copiar el recibo a la carpeta de recibos</translation>
    </message>
    <message>
        <source>an unexpected error happened; nothing was changed</source>
        <translation>ocurrió un error inesperado; no se cambió nada</translation>
    </message>
</context>
<context>
    <name>Exportacion</name>
    <message>
        <source>File ready</source>
        <translation>Archivo listo</translation>
    </message>
    <message>
        <source>Export error: %1</source>
        <translation>Error al exportar: %1</translation>
    </message>
</context>
</TS>
