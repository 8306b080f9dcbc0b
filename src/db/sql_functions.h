#pragma once
// Kavelo's own SQL functions for SQLite connections: numberFormated, dateFormated, calendarWeek.
//
// They format values for display inside the statements Kavelo writes, so the
// grouped and pivot views can sort and group by the shown text:
//
//   SELECT numberFormated(Total, '#.###,00 EUR'), dateFormated(InvoiceDate, 'dd.mm.yyyy') FROM Invoice
//
// numberFormated(value, format): the number written by FormatNumberText (see
// db/number_format.h). A text that reads as a number in full ("12.5", "-3e2")
// is formatted like that number; any other text or blob comes back unchanged.
//
// dateFormated(value, format): the date written by the date format code (see
// filters/date_library.h). It reads
//   - numbers, and texts that read as numbers in full, as day numbers counted
//     from 30 December 1899 (day stamps, the day number x 10,000, when above
//     1,000,000); day 0, a missing date, gives NULL;
//   - SQLite's date texts "2018-01-25", "2018-01-25 14:07", "2018-01-25 14:07:09",
//     with "T" in place of the blank and with fractions of a second (dropped,
//     not rounded, as strftime does), and times alone ("14:07:09", on day 0);
//   - any other typed date that ParseDateText reads ("25.01.2018").
// A value it cannot read as a date (or one outside the years 1 to 9999) comes
// back unchanged, so the user sees what is stored rather than an empty cell.
//
// Both give NULL when the value or the format is NULL.
//
// calendarWeek(value): the week number 1 to 53 that the grid shows for the
// date (CalendarWeek of the date library), read as dateFormated reads it; NULL
// for NULL, day 0 and anything that is not a date. Week filters use it so
// they select exactly the weeks the grid shows (strftime's %W counts other weeks).
//
// All three depend on their arguments alone and are registered as deterministic.

struct sqlite3;

namespace kavelo {

// Registers the functions on `db`; SQLITE_OK or the SQLite error code.
int RegisterKaveloSqlFunctions(sqlite3* db);

}  // namespace kavelo
