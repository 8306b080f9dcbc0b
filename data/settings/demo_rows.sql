-- Settings delivered for the two demonstration databases:
-- ConnectionID -1 is "DemoDB Deutsch.db3", -2 is "DemoDB English.db3".
-- Each shows one virtual table with a filter and renamed columns, one hidden
-- table, column captions, one relation the database itself does not declare,
-- value lists for two columns and three formula fields.

-- Virtual tables: the open orders only, with renamed columns.
INSERT INTO Connection_Tables (connectionID, tablename, tablesource, tablefilter) VALUES
  (-1, 'Offene Bestellungen', 'Bestellungen', '"Offene Bestellungen".Status = ''offen'''),
  (-2, 'Open Orders', 'Orders', '"Open Orders".Status = ''open''');

-- Hidden tables: the stock levels are bookkeeping, not something to report on.
INSERT INTO Connection_Tables (connectionID, tablename, tablesource, hideTable) VALUES
  (-1, 'Lagerbestand', 'Lagerbestand', 1),
  (-2, 'Stock', 'Stock', 1);

-- Captions: the name the user sees (columnname) for the column in SQL (sqlfieldname).
INSERT INTO Connection_Tablefields (connectionID, tablename, columnname, sqlfieldname, visible) VALUES
  (-1, 'Kunden', 'Kunde', 'Firma', 1),
  (-1, 'Artikel', 'Artikelbezeichnung', 'Artikelname', 1),
  (-1, 'Mitarbeiter', 'Vorgesetzter', 'VorgesetzterNr', 1),
  (-1, 'Offene Bestellungen', 'Bestellt am', 'Bestelldatum', 1),
  (-1, 'Offene Bestellungen', 'Offen seit Status', 'Status', 1),
  (-2, 'Customers', 'Customer', 'CompanyName', 1),
  (-2, 'Products', 'Product', 'ProductName', 1),
  (-2, 'Employees', 'Manager', 'ReportsTo', 1),
  (-2, 'Open Orders', 'Ordered on', 'OrderDate', 1),
  (-2, 'Open Orders', 'Order status', 'Status', 1);

-- Value lists offered by the distinct-value filter.
INSERT INTO Connection_Tablefields (connectionID, tablename, columnname, ColumnValueList) VALUES
  (-1, 'Bestellungen', 'Status', 'offen;geliefert;storniert;'),
  (-1, 'Kunden', 'Land', 'Deutschland;Österreich;Schweiz;Niederlande;Belgien;Irland;'),
  (-2, 'Orders', 'Status', 'open;shipped;cancelled;'),
  (-2, 'Customers', 'Country', 'United Kingdom;Ireland;France;Germany;');

-- A relation the databases do not declare: the stock counts of an article,
-- directly rather than through the stock table.
INSERT INTO Connection_Relations (ConnectionID, table_from, column_from, table_to, column_to, relationID_Pos) VALUES
  (-1, 'Artikel', 'ArtikelNr', 'Inventurzaehlungen', 'ArtikelNr', 1),
  (-2, 'Products', 'ProductID', 'StockCounts', 'ProductID', 1);

-- Formula fields: a number, a text and an if-then-else field.
INSERT INTO Connection_Formulafields (ConnectionID, FormulaName, Formula, FieldType) VALUES
  (-1, 'Positionswert', ' Bestellpositionen.Menge * Bestellpositionen.Einzelpreis', 3),
  (-1, 'Ansprechpartner', ' Kunden.Vorname  || '' '' ||  Kunden.Nachname', 1),
  (-1, 'Lieferstatus', ' CASE WHEN Bestellungen.Lieferdatum IS NULL THEN ''nicht geliefert'' WHEN Bestellungen.Frachtkosten > 30 THEN ''teurer Versand'' ELSE ''geliefert'' END ', 1),
  (-2, 'LineValue', ' OrderLines.Quantity * OrderLines.UnitPrice', 3),
  (-2, 'ContactName', ' Customers.FirstName  || '' '' ||  Customers.LastName', 1),
  (-2, 'DeliveryState', ' CASE WHEN Orders.ShippedDate IS NULL THEN ''not shipped'' WHEN Orders.Freight > 30 THEN ''costly freight'' ELSE ''shipped'' END ', 1);
