/*
 * Joins the subsystems to the program through one table of names and registration functions.
 * RegisterSubsystems walks the table and hands the same registry to each function in turn, so a
 * later subsystem meets what the earlier ones have registered. A new subsystem needs its include
 * as well as its line in the table.
 */
#include "core/startup/Subsystems.h"

#include "closing/ClosingRegistration.h"
#include "core/CoreRegistration.h"
#include "dbadmin/DbadminRegistration.h"
#include "efiling/EfilingRegistration.h"
#include "payroll/PayrollRegistration.h"
#include "personnel/PersonnelRegistration.h"
#include "posting/PostingRegistration.h"
#include "queries/QueriesRegistration.h"
#include "reference/ReferenceRegistration.h"
#include "returns/ReturnsRegistration.h"
#include "student/StudentRegistration.h"

// One line per subsystem, in the order of building; a subsystem folder joins the program here.
const std::vector<Subsystem>& Subsystems()
{
    static const std::vector<Subsystem> subsystems{
        {"core", RegisterCore},       {"reference", RegisterReference}, {"personnel", RegisterPersonnel},
        {"payroll", RegisterPayroll}, {"closing", RegisterClosing},     {"efiling", RegisterEfiling},
        {"posting", RegisterPosting}, {"returns", RegisterReturns},     {"queries", RegisterQueries},
        {"student", RegisterStudent}, {"dbadmin", RegisterDbadmin},
    };
    return subsystems;
}

// An exception from one registration stops the loop and leaves the registry partly filled.
void RegisterSubsystems(ProgramRegistry& registry)
{
    for (const Subsystem& subsystem : Subsystems())
        subsystem.registration(registry);
}
