-- DemoDB Deutsch: a wholesaler for gastronomy and delicatessen based in Köln.
-- Run with the sqlite3 shell:  sqlite3 -bail "DemoDB Deutsch.db3" ".read 'demo_deutsch.sql'"
--
-- All rows are generated deterministically: every "random" choice is taken from
-- a fixed MINSTD linear congruential sequence (temp table Zufall), so every build
-- yields byte-identical data.  The English demo script has the same structure.

PRAGMA foreign_keys = ON;

BEGIN;

-- =====================================================================
-- Schema.  Declared types are exactly INTEGER, REAL, TEXT, DATE and
-- DATETIME because the program derives its column kinds from them.
-- =====================================================================

CREATE TABLE Regionen (
  RegionNr     INTEGER PRIMARY KEY,
  Bezeichnung  TEXT NOT NULL,
  Land         TEXT
);

CREATE TABLE Kategorien (
  KategorieNr  INTEGER PRIMARY KEY,
  Bezeichnung  TEXT NOT NULL,
  Beschreibung TEXT,
  MwStSatz     REAL
);

CREATE TABLE Lieferanten (
  LieferantNr     INTEGER PRIMARY KEY,
  Firma           TEXT NOT NULL,
  Ansprechpartner TEXT,
  "Straße"        TEXT,
  PLZ             TEXT,
  Ort             TEXT,
  Land            TEXT,
  Telefon         TEXT,
  Fax             TEXT,
  Webseite        TEXT
);

CREATE TABLE Artikel (
  ArtikelNr      INTEGER PRIMARY KEY,
  Artikelname    TEXT NOT NULL,
  KategorieNr    INTEGER NOT NULL REFERENCES Kategorien (KategorieNr),
  LieferantNr    INTEGER NOT NULL REFERENCES Lieferanten (LieferantNr),
  "Größe"        TEXT,
  Einkaufspreis  REAL,
  Preis          REAL,
  Mindestbestand INTEGER,
  Auslaufartikel INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Mitarbeiter (
  MitarbeiterNr     INTEGER PRIMARY KEY,
  Anrede            TEXT,
  Vorname           TEXT,
  Nachname          TEXT NOT NULL,
  Position          TEXT,
  Geburtsdatum      DATE,
  Einstellungsdatum DATE,
  "Straße"          TEXT,
  PLZ               TEXT,
  Ort               TEXT,
  RegionNr          INTEGER REFERENCES Regionen (RegionNr),
  Telefon           TEXT,
  Durchwahl         TEXT,
  VorgesetzterNr    INTEGER REFERENCES Mitarbeiter (MitarbeiterNr)
);

CREATE TABLE Lager (
  LagerNr     INTEGER PRIMARY KEY,
  Bezeichnung TEXT NOT NULL,
  Ort         TEXT,
  RegionNr    INTEGER REFERENCES Regionen (RegionNr),
  Gekuehlt    INTEGER NOT NULL DEFAULT 0
);

-- Stock is kept per article and warehouse: a two-column key.
CREATE TABLE Lagerbestand (
  ArtikelNr  INTEGER NOT NULL REFERENCES Artikel (ArtikelNr),
  LagerNr    INTEGER NOT NULL REFERENCES Lager (LagerNr),
  Bestand    INTEGER,
  Lagerplatz TEXT,
  PRIMARY KEY (ArtikelNr, LagerNr)
);

-- Year-end stocktaking refers to one stock row through both key columns.
CREATE TABLE Inventurzaehlungen (
  ZaehlungNr    INTEGER PRIMARY KEY,
  ArtikelNr     INTEGER NOT NULL,
  LagerNr       INTEGER NOT NULL,
  Zaehldatum    DATE,
  Sollbestand   INTEGER,
  Istbestand    INTEGER,
  MitarbeiterNr INTEGER REFERENCES Mitarbeiter (MitarbeiterNr),
  Bemerkung     TEXT,
  FOREIGN KEY (ArtikelNr, LagerNr) REFERENCES Lagerbestand (ArtikelNr, LagerNr)
);

CREATE TABLE Kunden (
  KundenNr  INTEGER PRIMARY KEY,
  Firma     TEXT NOT NULL,
  Anrede    TEXT,
  Vorname   TEXT,
  Nachname  TEXT,
  Position  TEXT,
  "Straße"  TEXT,
  PLZ       TEXT,
  Ort       TEXT,
  RegionNr  INTEGER REFERENCES Regionen (RegionNr),
  Land      TEXT,
  Telefon   TEXT,
  Fax       TEXT,
  EMail     TEXT,
  KundeSeit DATE
);

CREATE TABLE Versandarten (
  VersandartNr INTEGER PRIMARY KEY,
  Bezeichnung  TEXT NOT NULL,
  Telefon      TEXT,
  Grundgebuehr REAL
);

-- A plain lookup table: two columns, referenced by Bestellungen only.
CREATE TABLE Zahlungsarten (
  ZahlungsartNr INTEGER PRIMARY KEY,
  Bezeichnung   TEXT NOT NULL
);

CREATE TABLE Bestellungen (
  BestellNr     INTEGER PRIMARY KEY,
  KundenNr      INTEGER NOT NULL REFERENCES Kunden (KundenNr),
  MitarbeiterNr INTEGER REFERENCES Mitarbeiter (MitarbeiterNr),
  Bestelldatum  DATETIME NOT NULL,
  Lieferdatum   DATE,
  VersandartNr  INTEGER REFERENCES Versandarten (VersandartNr),
  ZahlungsartNr INTEGER REFERENCES Zahlungsarten (ZahlungsartNr),
  Frachtkosten  REAL,
  Status        TEXT
);

CREATE TABLE Bestellpositionen (
  PositionNr  INTEGER PRIMARY KEY,
  BestellNr   INTEGER NOT NULL REFERENCES Bestellungen (BestellNr),
  ArtikelNr   INTEGER NOT NULL REFERENCES Artikel (ArtikelNr),
  Menge       INTEGER NOT NULL,
  Einzelpreis REAL NOT NULL,
  Rabatt      REAL
);

-- =====================================================================
-- Fixed master data.
-- =====================================================================

INSERT INTO Regionen (RegionNr, Bezeichnung, Land) VALUES
  (1, 'Nord',  'Deutschland'),
  (2, 'Ost',   'Deutschland'),
  (3, 'Süd',   'Deutschland'),
  (4, 'West',  'Deutschland'),
  (5, 'Mitte', 'Deutschland');

INSERT INTO Kategorien (KategorieNr, Bezeichnung, Beschreibung, MwStSatz) VALUES
  (1,  'Getränke',                 'Mineralwasser, Säfte, Limonaden und Schorlen', 0.19),
  (2,  'Wein & Spirituosen',       'Weine, Sekt, Bier vom Fass und Brände', 0.19),
  (3,  'Kaffee & Tee',             'Kaffeebohnen, gemahlener Kaffee, Tee und Kakao', 0.07),
  (4,  'Süßwaren & Gebäck',        'Schokolade, Kekse, Fruchtgummi und Weihnachtsgebäck', 0.07),
  (5,  'Milchprodukte & Käse',     'Milch, Sahne, Butter, Joghurt und Käse (gekühlt)', 0.07),
  (6,  'Fleisch & Wurstwaren',     'Frischfleisch, Würstchen und Aufschnitt (gekühlt)', 0.07),
  (7,  'Fisch & Meeresfrüchte',    'Räucherfisch, Tiefkühlfisch und Fischkonserven', 0.07),
  (8,  'Obst- & Gemüsekonserven',  'Gemüse, Sauerkonserven und Obst in Dosen und Gläsern', 0.07),
  (9,  'Gewürze, Öle & Saucen',    'Speiseöle, Essig, Senf, Saucen und Gewürze', 0.07),
  (10, 'Teigwaren, Reis & Mehl',   'Nudeln, Reis, Mehl, Grieß und Beilagen', 0.07);

INSERT INTO Lieferanten (LieferantNr, Firma, Ansprechpartner, "Straße", PLZ, Ort, Land, Telefon, Fax, Webseite) VALUES
  (1,  'Quellenhof Mineralbrunnen GmbH', 'Heike Brunner',       'Brunnenallee 12',        '61118', 'Bad Vilbel',          'Deutschland', '06101 50730-0',  '06101 50730-99', 'www.quellenhof-brunnen.de'),
  (2,  'Obsthof Lindenau KG',            'Claas Lindenau',      'Obstmarschenweg 44',     '21635', 'Jork',                'Deutschland', '04162 91120',    NULL,             'www.obsthof-lindenau.de'),
  (3,  'Weingut Mönchberg',              'Matthias Kröber',     'Moselweinstraße 7',      '54470', 'Bernkastel-Kues',     'Deutschland', '06531 2284',     '06531 2285',     'www.weingut-moenchberg.de'),
  (4,  'Privatbrauerei Hülsmann',        'Wilhelm Hülsmann',    'Severinstraße 183',      '50678', 'Köln',                'Deutschland', '0221 3318-0',    '0221 3318-20',   'www.huelsmann-koelsch.de'),
  (5,  'Kaffeerösterei Böhm & Söhne',    'Jan-Hendrik Böhm',    'Am Speicher 3',          '28217', 'Bremen',              'Deutschland', '0421 69810-0',   '0421 69810-19',  'www.boehm-kaffee.de'),
  (6,  'Teehaus Friesenland GmbH',       'Okka Janssen',        'Hafenstraße 21',         '26789', 'Leer',                'Deutschland', '0491 45670',     NULL,             'www.teehaus-friesenland.de'),
  (7,  'Confiserie Weißenfels',          'Gabriele Weißenfels', 'Printenweg 9',           '52066', 'Aachen',              'Deutschland', '0241 56213-0',   '0241 56213-50',  NULL),
  (8,  'Molkerei Allgäuer Höhe eG',      'Xaver Stölzle',       'Kemptener Straße 88',    '87439', 'Kempten',             'Deutschland', '0831 52530-0',   '0831 52530-9',   'www.allgaeuer-hoehe.de'),
  (9,  'Fromagerie Lambert S.A.',        'Élise Lambert',       '14, rue du Marché',      'L-1728','Luxemburg',           'Luxemburg',   '+352 4722 81',   '+352 4722 82',   'www.fromagerie-lambert.lu'),
  (10, 'Metzgerei Großhans GmbH',        'Günter Großhans',     'Fleischbrücke 2',        '90403', 'Nürnberg',            'Deutschland', '0911 22846-0',   NULL,             'www.grosshans-wurst.de'),
  (11, 'Landfleisch Thüringen eG',       'Ramona Völker',       'Am Schlachthof 5',       '99086', 'Erfurt',              'Deutschland', '0361 74120',     '0361 74129',     NULL),
  (12, 'Fischräucherei Jansen',          'Hauke Jansen',        'Am Binnenhafen 17',      '25813', 'Husum',               'Deutschland', '04841 61550',    NULL,             'www.raeucherei-jansen.de'),
  (13, 'Nordsee-Fischhandel Petersen & Co.', 'Nils Petersen',   'Neufelder Straße 40',    '27472', 'Cuxhaven',            'Deutschland', '04721 57030',    '04721 57039',    'www.petersen-fisch.de'),
  (14, 'Konservenfabrik Dittmer',        'Sabine Dittmer',      'Hamburger Straße 250',   '38114', 'Braunschweig',        'Deutschland', '0531 38840-0',   '0531 38840-40',  NULL),
  (15, 'Feinkost Dell''Orto S.r.l.',     'Lorenzo Dell''Orto',  'Via Emilia Est 112',     '43123', 'Parma',               'Italien',     '+39 0521 772310', NULL,            'www.dellorto-feinkost.it'),
  (16, 'Gewürzhaus Maaß',                'Frauke Maaß',         'Große Reichenstraße 14', '20457', 'Hamburg',             'Deutschland', '040 3690415',    '040 3690416',    'www.gewuerzhaus-maass.de'),
  (17, 'Ölmühle Sonnenhof GmbH',         'Bernhard Öttl',       'Mühlgasse 6',            '97082', 'Würzburg',            'Deutschland', '0931 40717-0',   NULL,             'www.oelmuehle-sonnenhof.de'),
  (18, 'Mühle Großkopf GmbH',            'Annika Großkopf',     'An der Ilmenau 3',       '21335', 'Lüneburg',            'Deutschland', '04131 78820',    '04131 78821',    NULL),
  (19, 'Pastificio Fratelli D''Angelo',  'Salvatore D''Angelo', 'Via Gragnano 28',        '80142', 'Neapel',              'Italien',     '+39 081 5543190', '+39 081 5543191', 'www.fratellidangelo.it'),
  (20, 'O''Sullivan Irish Foods Ltd.',   'Siobhán O''Sullivan', 'Marina Commercial Park', 'T12 K2X8', 'Cork',             'Irland',      '+353 21 4961250', NULL,            'www.osullivan-foods.ie');

-- Articles: category, name, pack size, selling price and supplier.  The
-- ArtikelNr follows the order of the list (1..150, fifteen per category).
INSERT INTO Artikel (KategorieNr, Artikelname, "Größe", Preis, LieferantNr) VALUES
  (1, 'Mineralwasser still',           '12 x 0,7 l',   7.49, 1),
  (1, 'Mineralwasser spritzig',        '12 x 0,7 l',   7.49, 1),
  (1, 'Apfelsaft naturtrüb',           '6 x 1 l',     11.94, 2),
  (1, 'Orangensaft Direktsaft',        '6 x 1 l',     14.34, 2),
  (1, 'Rhabarberschorle',              '24 x 0,33 l', 21.49, 2),
  (1, 'Zitronenlimonade',              '24 x 0,33 l', 19.99, 1),
  (1, 'Cola',                          '24 x 0,33 l', 18.49, 1),
  (1, 'Cola zuckerfrei',               '24 x 0,33 l', 18.49, 1),
  (1, 'Ingwer-Ale',                    '24 x 0,2 l',  22.90, 1),
  (1, 'Eistee Pfirsich',               '12 x 0,5 l',  13.49, 1),
  (1, 'Johannisbeernektar',            '6 x 1 l',     12.54, 2),
  (1, 'Traubensaft rot',               '6 x 1 l',     13.14, 2),
  (1, 'Tonic Water',                   '24 x 0,2 l',  20.90, 1),
  (1, 'Malzbier',                      '24 x 0,33 l', 19.49, 4),
  (1, 'Bio-Holunderblütensirup',       '6 x 0,5 l',   23.70, 2),
  (2, 'Riesling trocken, Mosel',       '6 x 0,75 l',  41.70, 3),
  (2, 'Spätburgunder, Ahr',            '6 x 0,75 l',  59.40, 3),
  (2, 'Grauburgunder, Baden',          '6 x 0,75 l',  44.70, 3),
  (2, 'Dornfelder halbtrocken',        '6 x 0,75 l',  32.94, 3),
  (2, 'Müller-Thurgau, Franken',       '6 x 0,75 l',  35.70, 3),
  (2, 'Winzersekt brut',               '6 x 0,75 l',  47.94, 3),
  (2, 'Prosecco Frizzante',            '6 x 0,75 l',  38.94, 15),
  (2, 'Chianti Classico',              '6 x 0,75 l',  71.40, 15),
  (2, 'Kölsch',                        '30-l-Fass',   89.00, 4),
  (2, 'Pils',                          '20 x 0,5 l',  17.90, 4),
  (2, 'Weißbier hell',                 '20 x 0,5 l',  19.90, 4),
  (2, 'Williams-Christ-Birnenbrand',   '0,7 l',       29.90, 3),
  (2, 'Kräuterlikör',                  '0,7 l',       14.99, 3),
  (2, 'Schwarzwald Dry Gin',           '0,5 l',       34.90, 3),
  (2, 'Glühwein rot',                  '10-l-Bag-in-Box', 24.90, 3),
  (3, 'Espresso, ganze Bohnen',        '1 kg',        18.90, 5),
  (3, 'Café Crema, ganze Bohnen',      '1 kg',        16.90, 5),
  (3, 'Filterkaffee gemahlen',         '500 g',        6.49, 5),
  (3, 'Bio-Espresso Fairtrade',        '1 kg',        24.90, 5),
  (3, 'Kaffee entkoffeiniert',         '500 g',        8.99, 5),
  (3, 'Kaffeepads',                    '100 Stück',   12.49, 5),
  (3, 'Earl Grey',                     '100 Beutel',   7.90, 6),
  (3, 'Pfefferminztee',                '100 Beutel',   5.90, 6),
  (3, 'Kamillentee',                   '100 Beutel',   5.49, 6),
  (3, 'Grüner Tee Sencha',             '250 g lose',  11.90, 6),
  (3, 'Rooibos Vanille',               '250 g lose',   9.90, 6),
  (3, 'Ostfriesische Mischung',        '500 g lose',  12.90, 6),
  (3, 'Früchtetee Waldbeere',          '100 Beutel',   6.90, 6),
  (3, 'Trinkschokolade',               '1 kg',        13.49, 5),
  (3, 'Chai-Latte-Pulver',             '1 kg',        15.90, 5),
  (4, 'Vollmilchschokolade',           '20 x 100 g',  19.80, 7),
  (4, 'Zartbitterschokolade 70 %',     '20 x 100 g',  23.80, 7),
  (4, 'Haselnuss-Nougat-Creme',        '1 kg',         9.99, 7),
  (4, 'Butterkekse',                   '12 x 200 g',  14.28, 7),
  (4, 'Aachener Printen',              '10 x 250 g',  29.90, 7),
  (4, 'Nürnberger Lebkuchen',          '10 x 200 g',  34.90, 7),
  (4, 'Dominosteine',                  '12 x 250 g',  27.48, 7),
  (4, 'Christstollen',                 '6 x 1 kg',    47.40, 7),
  (4, 'Gummibärchen',                  '3 kg',        14.90, 7),
  (4, 'Lakritzschnecken',              '2 kg',        13.90, 7),
  (4, 'Marzipankartoffeln',            '12 x 200 g',  26.28, 7),
  (4, 'Spekulatius',                   '12 x 300 g',  21.48, 7),
  (4, 'Waffelröllchen',                '24 x 100 g',  19.92, 7),
  (4, 'Gebäckmischung',                '2 kg',        17.90, 7),
  (4, 'Eiswaffeln',                    '360 Stück',   12.90, 7),
  (5, 'Vollmilch 3,5 %',               '12 x 1 l',    14.28, 8),
  (5, 'H-Milch 1,5 %',                 '12 x 1 l',    11.88, 8),
  (5, 'Schlagsahne 30 %',              '10 x 1 l',    39.90, 8),
  (5, 'Irische Butter',                '40 x 250 g',  87.60, 20),
  (5, 'Crème fraîche',                 '6 x 1 kg',    29.94, 9),
  (5, 'Naturjoghurt 3,5 %',            '6 x 1 kg',    13.74, 8),
  (5, 'Speisequark 20 %',              '6 x 1 kg',    15.54, 8),
  (5, 'Allgäuer Emmentaler',           '3 kg',        38.70, 8),
  (5, 'Gouda mittelalt',               '4,5 kg',      44.55, 8),
  (5, 'Bergkäse, 12 Monate gereift',   '2 kg',        39.80, 8),
  (5, 'Camembert',                     '12 x 125 g',  17.88, 9),
  (5, 'Mozzarella',                    '10 x 125 g',   9.90, 15),
  (5, 'Parmigiano Reggiano',           '1 kg',        24.90, 15),
  (5, 'Frischkäse natur',              '6 x 1,5 kg',  38.70, 8),
  (5, 'Feta',                          '2 kg',        16.90, 9),
  (6, 'Rinderhüftsteak',               '2 kg',        58.80, 11),
  (6, 'Schweinenacken',                '2,5 kg',      24.75, 11),
  (6, 'Hähnchenbrustfilet',            '2,5 kg',      27.45, 11),
  (6, 'Rinderhackfleisch',             '2 kg',        21.80, 11),
  (6, 'Nürnberger Rostbratwürstchen',  '40 Stück',    18.90, 10),
  (6, 'Thüringer Rostbratwurst',       '20 Stück',    16.90, 11),
  (6, 'Wiener Würstchen',              '50 Stück',    29.50, 10),
  (6, 'Leberkäse',                     '2 kg',        17.80, 10),
  (6, 'Schwarzwälder Schinken',        '1 kg',        27.90, 10),
  (6, 'Kochschinken',                  '1,5 kg',      19.35, 10),
  (6, 'Salami Milano',                 '1 kg',        18.90, 15),
  (6, 'Putenbrust geräuchert',         '1 kg',        21.90, 11),
  (6, 'Kasseler',                      '2 kg',        23.80, 10),
  (6, 'Frikadellen',                   '40 Stück',    25.90, 10),
  (6, 'Speckwürfel',                   '1 kg',        11.90, 10),
  (7, 'Räucherlachs',                  '1 kg',        39.90, 12),
  (7, 'Matjesfilets',                  '1 kg',        16.90, 12),
  (7, 'Nordseekrabben',                '500 g',       29.90, 12),
  (7, 'Forellenfilet geräuchert',      '1 kg',        32.90, 12),
  (7, 'Heringsfilet in Tomatensauce',  '10 x 200 g',  17.90, 13),
  (7, 'Thunfisch in Öl',               '12 x 185 g',  23.88, 13),
  (7, 'Seelachsfilet',                 '5 kg',        44.50, 13),
  (7, 'Garnelen',                      '1 kg',        24.90, 13),
  (7, 'Miesmuscheln',                  '2 kg',        11.80, 20),
  (7, 'Kabeljaufilet',                 '2,5 kg',      47.25, 13),
  (7, 'Rollmops',                      '2,5 kg',      18.90, 12),
  (7, 'Sardinen in Olivenöl',          '24 x 125 g',  31.20, 13),
  (7, 'Bismarckhering',                '2,5 kg',      17.90, 12),
  (7, 'Fischstäbchen',                 '3 kg',        19.90, 13),
  (7, 'Lachsfilet',                    '1,5 kg',      34.35, 20),
  (8, 'Sauerkraut',                    '3 x 2,5 kg',   9.90, 14),
  (8, 'Apfelrotkohl',                  '3 x 2,5 kg',  11.40, 14),
  (8, 'Gewürzgurken',                  '3 x 2,5 kg',  14.70, 14),
  (8, 'Erbsen und Möhren',             '6 x 850 ml',   8.94, 14),
  (8, 'Kidneybohnen',                  '6 x 850 ml',   7.74, 14),
  (8, 'Gemüsemais',                    '6 x 850 ml',   7.14, 14),
  (8, 'Champignons geschnitten',       '6 x 850 ml',  12.54, 14),
  (8, 'Tomaten gehackt',               '6 x 2,5 kg',  19.80, 15),
  (8, 'Sauerkirschen',                 '6 x 720 ml',  14.34, 2),
  (8, 'Pfirsiche, halbe Frucht',       '6 x 850 ml',  13.14, 14),
  (8, 'Apfelmus',                      '6 x 720 ml',   8.34, 2),
  (8, 'Rote Bete',                     '6 x 720 ml',   7.74, 14),
  (8, 'Mandarin-Orangen',              '6 x 850 ml',  11.94, 14),
  (8, 'Ananas in Scheiben',            '6 x 850 ml',  12.54, 14),
  (8, 'Weiße Bohnen',                  '6 x 850 ml',   7.14, 14),
  (9, 'Olivenöl extra vergine',        '5 l',         42.90, 15),
  (9, 'Rapsöl',                        '10 l',        21.90, 17),
  (9, 'Sonnenblumenöl',                '10 l',        19.90, 17),
  (9, 'Aceto Balsamico di Modena',     '5 l',         24.90, 15),
  (9, 'Senf mittelscharf',             '6 x 1 kg',    11.94, 17),
  (9, 'Tomatenketchup',                '6 x 1 kg',    12.54, 16),
  (9, 'Mayonnaise',                    '5 kg',        17.90, 16),
  (9, 'Meersalz fein',                 '10 x 1 kg',    9.90, 16),
  (9, 'Pfeffer schwarz, gemahlen',     '1 kg',        19.90, 16),
  (9, 'Paprika edelsüß',               '1 kg',        14.90, 16),
  (9, 'Currypulver',                   '500 g',        8.90, 16),
  (9, 'Kräuter der Provence',          '250 g',        7.90, 16),
  (9, 'Sojasauce',                     '6 x 1 l',     16.74, 16),
  (9, 'Gemüsebrühe',                   '2 kg',        15.90, 16),
  (9, 'Worcestershiresauce',           '6 x 0,5 l',   17.94, 16),
  (10, 'Spaghetti',                    '12 x 500 g',  10.68, 19),
  (10, 'Penne rigate',                 '12 x 500 g',  10.68, 19),
  (10, 'Schwäbische Spätzle',          '10 x 500 g',  17.90, 18),
  (10, 'Eierbandnudeln',               '12 x 500 g',  14.28, 18),
  (10, 'Lasagneplatten',               '10 x 500 g',  13.90, 19),
  (10, 'Basmatireis',                  '5 kg',        14.90, 16),
  (10, 'Risottoreis Arborio',          '10 x 1 kg',   27.90, 19),
  (10, 'Langkornreis parboiled',       '10 kg',       19.90, 16),
  (10, 'Weizenmehl Type 405',          '10 x 1 kg',    7.90, 18),
  (10, 'Dinkelmehl Type 630',          '10 x 1 kg',   14.90, 18),
  (10, 'Roggenmehl Type 1150',         '10 x 1 kg',   10.90, 18),
  (10, 'Hartweizengrieß',              '10 x 1 kg',   13.90, 18),
  (10, 'Haferflocken, zart',           '10 x 500 g',   9.90, 18),
  (10, 'Semmelknödel',                 '20 Stück',    11.90, 18),
  (10, 'Kartoffelpüree',               '5 kg',        24.90, 18);

-- Purchase price, reorder level and the discontinued flag follow from the
-- article number and price, so they need not be listed by hand.
UPDATE Artikel SET
  Einkaufspreis  = round(Preis * (55 + (ArtikelNr * 37) % 20) / 100.0, 2),
  Mindestbestand = CASE WHEN Preis >= 30 THEN 5 + (ArtikelNr * 7) % 11
                        WHEN Preis >= 12 THEN 10 + (ArtikelNr * 7) % 21
                        ELSE 20 + (ArtikelNr * 7) % 41 END,
  Auslaufartikel = CASE WHEN ArtikelNr IN (9, 35, 58, 87, 116) THEN 1 ELSE 0 END;

INSERT INTO Versandarten (VersandartNr, Bezeichnung, Telefon, Grundgebuehr) VALUES
  (1, 'Paketdienst Standard',          '0800 1234560', 6.90),
  (2, 'Expressversand (24 h)',         '0800 1234570', 14.90),
  (3, 'Spedition Großmann',            '0221 9875400', 29.00),
  (4, 'Kühltransport Frost & Söhne',   '0221 6602310', 19.90),
  (5, 'Selbstabholung',                NULL,           0.00);

INSERT INTO Zahlungsarten (ZahlungsartNr, Bezeichnung) VALUES
  (1, 'Rechnung'),
  (2, 'Lastschrift'),
  (3, 'Vorkasse'),
  (4, 'Kreditkarte'),
  (5, 'PayPal'),
  (6, 'Nachnahme');

INSERT INTO Mitarbeiter (MitarbeiterNr, Anrede, Vorname, Nachname, Position, Geburtsdatum, Einstellungsdatum,
                         "Straße", PLZ, Ort, RegionNr, Telefon, Durchwahl, VorgesetzterNr) VALUES
  (1,  'Frau', 'Friederike', 'Großmann',   'Geschäftsführerin',                '1966-04-12', '2004-01-01', 'Lindenthalgürtel 31',    '50935', 'Köln',        4,    '0221 4711-0', '100', NULL),
  (2,  'Herr', 'Jens',       'Petersen',   'Vertriebsleiter Nord/Ost/Mitte',   '1971-09-03', '2008-05-01', 'Eppendorfer Weg 118',    '20259', 'Hamburg',     1,    '0221 4711-0', '200', 1),
  (3,  'Frau', 'Aylin',      'Yılmaz',     'Vertriebsleiterin Süd/West',       '1979-02-21', '2011-03-01', 'Aachener Straße 702',    '50933', 'Köln',        4,    '0221 4711-0', '300', 1),
  (4,  'Herr', 'Bernd',      'Schäfer',    'Leiter Einkauf & Logistik',        '1968-11-30', '2006-08-15', 'Frankfurter Straße 55',  '51065', 'Köln',        4,    '0221 4711-0', '400', 1),
  (5,  'Frau', 'Kathrin',    'Möller',     'Außendienst Nord',                 '1984-06-17', '2013-02-01', 'Bahrenfelder Chaussee 9','22761', 'Hamburg',     1,    '0221 4711-0', '211', 2),
  (6,  'Herr', 'Sören',      'Krüger',     'Außendienst Ost',                  '1981-01-08', '2012-09-01', 'Karl-Liebknecht-Straße 40','04275','Leipzig',    2,    '0221 4711-0', '221', 2),
  (7,  'Herr', 'Maximilian', 'Weiß',       'Außendienst Ost',                  '1990-12-02', '2017-04-01', 'Schönhauser Allee 161',  '10435', 'Berlin',      2,    '0221 4711-0', '222', 2),
  (8,  'Frau', 'Lena',       'Jäger',      'Außendienst Mitte',                '1994-03-25', '2022-03-01', 'Berger Straße 210',      '60385', 'Frankfurt am Main', 5, '0221 4711-0', '231', 2),
  (9,  'Herr', 'Sebastian',  'Hößl',       'Außendienst Süd',                  '1985-07-14', '2014-10-01', 'Leopoldstraße 77',       '80802', 'München',     3,    '0221 4711-0', '311', 3),
  (10, 'Herr', 'Jürgen',     'Bäuerle',    'Außendienst Süd',                  '1973-05-29', '2009-01-15', 'Olgastraße 12',          '70182', 'Stuttgart',   3,    '0221 4711-0', '312', 3),
  (11, 'Herr', 'Patrick',    'O''Connor',  'Außendienst West',                 '1988-10-11', '2016-06-01', 'Venloer Straße 399',     '50825', 'Köln',        4,    '0221 4711-0', '321', 3),
  (12, 'Frau', 'Svenja',     'Düring',     'Außendienst West',                 '1992-08-06', '2018-01-02', 'Kölner Landstraße 14',   '40591', 'Düsseldorf',  4,    '0221 4711-0', '322', 3),
  (13, 'Frau', 'Chiara',     'Dell''Anna', 'Export (Ausland)',                 '1987-12-19', '2015-07-01', 'Zülpicher Straße 58',    '50674', 'Köln',        NULL, '0221 4711-0', '500', 1),
  (14, 'Herr', 'Thomas',     'Brückner',   'Lagerleiter',                      '1975-03-03', '2007-04-01', 'Porzer Ringstraße 3',    '51143', 'Köln',        4,    '0221 4711-0', '410', 4),
  (15, 'Herr', 'Ömer',       'Şahin',      'Lagerist',                         '1996-09-09', '2021-04-01', 'Humboldtstraße 22',      '51145', 'Köln',        4,    '0221 4711-0', '411', 14),
  (16, 'Frau', 'Sabine',     'Faßbender',  'Vertriebsinnendienst',             '1982-04-04', '2010-11-01', 'Deutz-Mülheimer Straße 7','51063','Köln',        4,    '0221 4711-0', '330', 3);

INSERT INTO Lager (LagerNr, Bezeichnung, Ort, RegionNr, Gekuehlt) VALUES
  (1, 'Zentrallager Köln-Porz',    'Köln',              4, 0),
  (2, 'Kühlhaus Köln-Niehl',       'Köln',              4, 1),
  (3, 'Lager Hamburg-Harburg',     'Hamburg',           1, 1),
  (4, 'Lager Garching',            'Garching bei München', 3, 0);

-- =====================================================================
-- Generator helpers (temp tables; they are not part of the database file).
-- =====================================================================

-- One fixed stream of pseudo-random numbers: MINSTD z(i) = z(i-1) * 48271 mod (2^31 - 1).
-- Index ranges: orders 1..125000, order lines 200001..550000,
-- customers 600001..604000, stock 610001..612000, stocktaking 620001..630000.
CREATE TEMP TABLE Zufall (i INTEGER PRIMARY KEY, z INTEGER NOT NULL);
WITH RECURSIVE s(i, z) AS (
  SELECT 1, 20200101 * 48271 % 2147483647
  UNION ALL
  SELECT i + 1, z * 48271 % 2147483647 FROM s WHERE i < 630000)
INSERT INTO Zufall SELECT i, z FROM s;

-- Splits 'a|b|c' lists into numbered rows (Nr counts from 0 within a list).
CREATE TEMP TABLE Listen (Art TEXT, Gruppe TEXT, Teil TEXT, Liste TEXT);
CREATE TEMP TABLE Eintraege (Art TEXT, Gruppe TEXT, Teil TEXT, Nr INTEGER, Wert TEXT);

-- Seasonal patterns in percent for the twelve months.
INSERT INTO Listen VALUES
  ('saison', '0', '', '100|100|100|100|100|100|100|100|100|100|100|100'),  -- steady
  ('saison', '1', '', '70|75|85|100|120|140|150|145|115|90|75|80'),        -- summer (drinks, barbecue)
  ('saison', '2', '', '110|90|80|70|60|55|55|60|80|110|160|200'),          -- winter and Christmas
  ('saison', '3', '', '115|110|100|90|85|80|80|85|95|105|115|125'),        -- mild winter
  ('saison', 'X', '', '5|0|0|0|0|0|0|0|60|150|300|250');                   -- Christmas-only articles

-- Name material for customers.  The groups are language areas of the
-- customer's country; firm names are formed from a pattern and a surname.
INSERT INTO Listen VALUES
  ('nachname', 'de', '', 'Müller|Schmidt|Schneider|Fischer|Weber|Meyer|Wagner|Becker|Schulz|Hoffmann|Schäfer|Koch|Bauer|Richter|Klein|Wolf|Schröder|Neumann|Schwarz|Zimmermann|Braun|Krüger|Hartmann|Lange|Schmitt|Werner|Schmitz|Krause|Meier|Lehmann|Köhler|Herrmann|König|Walter|Huber|Kaiser|Fuchs|Peters|Scholz|Möller|Weiß|Jung|Hahn|Vogel|Keller|Günther|Berger|Winkler|Roth|Lorenz|Baumann|Böhm|Krämer|Jäger|Sommer|Groß|Brandt|Haas|Kühn|Pfeiffer|Gößwein'),
  ('nachname', 'en', '', 'Smith|Jones|Williams|Taylor|Brown|Davies|Evans|Wilson|Thomas|Johnson|Roberts|Robinson|Thompson|Wright|Walker|White|Edwards|Hughes|Green|Hall|Lewis|Harris|Clarke|Patel|Jackson|Wood|Turner|Martin|Cooper|Hill|Ward|Morris|Moore|Clark|Lee|King|Baker|Harrison|Morgan|Allen|James|Scott|Phillips|Watson|Davis|Parker|Price|Bennett|Young|Griffiths|Mitchell|Kelly|Cook|Carter|Richardson|Bailey|Collins|O''Brien|O''Neill|D''Arcy|MacDonald'),
  ('nachname', 'it', '', 'Rossi|Bianchi|Esposito|Romano|Colombo|Ricci|Marino|Greco|D''Angelo|Conti|De Luca'),
  ('nachname', 'nl', '', 'de Vries|Jansen|van Dijk|Bakker|Visser|Smit|Meijer|de Boer|van den Berg'),
  ('nachname', 'fr', '', 'Dubois|Lambert|Bernard|Leroy|Moreau|Fontaine|Schmit|Muller|D''Amour'),
  ('vorname', 'de', 'F', 'Anna|Katrin|Sabine|Julia|Petra|Claudia|Sandra|Nicole|Birgit|Monika|Ute|Sarah|Lea|Sophie|Hannah|Jördis|Gülsen|Bärbel'),
  ('vorname', 'de', 'M', 'Thomas|Michael|Stefan|Andreas|Markus|Jürgen|Frank|Uwe|Jörg|Klaus|Matthias|Tobias|Jonas|Lukas|Florian|Björn|Mehmet|Sönke'),
  ('vorname', 'en', 'F', 'Emma|Olivia|Sophie|Charlotte|Emily|Jessica|Hannah|Lucy|Grace|Chloe|Siobhan|Zoë'),
  ('vorname', 'en', 'M', 'James|Oliver|Jack|Harry|George|Thomas|William|Daniel|Samuel|Liam|Seán|Rhys'),
  ('vorname', 'it', 'F', 'Giulia|Francesca|Chiara|Sofia'),
  ('vorname', 'it', 'M', 'Marco|Luca|Alessandro|Matteo'),
  ('vorname', 'nl', 'F', 'Sanne|Femke|Lotte'),
  ('vorname', 'nl', 'M', 'Daan|Thijs|Bram'),
  ('vorname', 'fr', 'F', 'Marie|Camille|Élodie'),
  ('vorname', 'fr', 'M', 'Luc|Julien|Nicolas'),
  ('muster', 'de', '', 'Bäckerei {N}|Metzgerei {N}|Feinkost {N}|Gasthaus {N}|Hotel {N}|{N} Gastronomie GmbH|{N} & Söhne KG|Getränkehandel {N}|Café {N}|Konditorei {N}|{N} Catering GmbH|Weinhandlung {N}|Hofladen {N}|Landgasthof {N}|Biomarkt {N}|Brauhaus {N}|Kantinenservice {N} GmbH'),
  ('muster', 'en', '', '{N}''s Deli|{N} & Sons Ltd|The {N} Arms|{N} Catering Ltd|{N}''s Bakery|{N} Fine Foods|{N} House Hotel|{N} Wine Merchants|{N}''s Kitchen|{N} Tea Rooms|{N} Farm Shop|The {N} Inn|{N} Brothers Butchers|Café {N}|{N} Brasserie|{N} Food Hall|{N} Hospitality Ltd'),
  ('muster', 'it', '', 'Trattoria {N}|Ristorante {N}|Alimentari {N}|Pasticceria {N}|Enoteca {N}|Pizzeria {N}|Gastronomia {N} S.r.l.'),
  ('muster', 'nl', '', 'Delicatessen {N}|{N} Horeca B.V.|Eetcafé {N}|Bakkerij {N}|Slagerij {N}'),
  ('muster', 'fr', '', 'Épicerie {N}|Brasserie {N}|{N} & Fils S.A.|Boulangerie {N}|Chez {N}'),
  ('strasse', 'de', '', 'Hauptstraße|Bahnhofstraße|Schillerstraße|Goethestraße|Am Markt|Lindenallee|Kirchweg|Industriestraße|Gartenstraße|Mühlenweg|Königstraße|Rosenstraße|Friedrich-Ebert-Straße|Am Hafen|Weinbergweg|Schloßstraße|Große Bleiche|Marktplatz|Dorfstraße|Gewerbering|Kaiserstraße|Brückenstraße|Am Rathaus|Poststraße|Wiesenweg'),
  ('strasse', 'en', '', 'High Street|Church Lane|King''s Road|Station Road|Victoria Street|Mill Lane|Queen''s Parade|Market Square|Park Road|London Road|Bridge Street|St Mary''s Walk|The Green|Castle Street|Harbour Road|Chapel Street|North Parade|Grafton Street'),
  ('strasse', 'it', '', 'Via Roma|Via Garibaldi|Piazza delle Erbe|Via dell''Indipendenza|Corso Vittorio Emanuele|Via Mazzini'),
  ('strasse', 'nl', '', 'Prinsengracht|Herengracht|Kalverstraat|Meir|Damrak|Lange Nieuwstraat'),
  ('strasse', 'fr', '', 'rue de la Paix|rue Victor Hugo|avenue de la Liberté|Grand-Rue|place d''Armes|rue du Marché');

-- Contact positions (male form | female form) in the language of this database.
INSERT INTO Listen VALUES
  ('position', '', 'M', 'Inhaber|Geschäftsführer|Einkaufsleiter|Küchenchef|Filialleiter|Betriebsleiter|Einkäufer|Leitung Gastronomie'),
  ('position', '', 'F', 'Inhaberin|Geschäftsführerin|Einkaufsleiterin|Küchenchefin|Filialleiterin|Betriebsleiterin|Einkäuferin|Leitung Gastronomie');

WITH RECURSIVE s(Art, Gruppe, Teil, Nr, Wert, Rest) AS (
  SELECT Art, Gruppe, Teil, -1, NULL, Liste || '|' FROM Listen
  UNION ALL
  SELECT Art, Gruppe, Teil, Nr + 1, substr(Rest, 1, instr(Rest, '|') - 1), substr(Rest, instr(Rest, '|') + 1)
  FROM s WHERE Rest <> '')
INSERT INTO Eintraege SELECT Art, Gruppe, Teil, Nr, Wert FROM s WHERE Nr >= 0;

-- First names of both genders numbered together per group.
CREATE TEMP TABLE Vornamen AS
  SELECT Gruppe, row_number() OVER (PARTITION BY Gruppe ORDER BY Teil, Nr) - 1 AS Nr, Wert AS Name, Teil AS Geschlecht
  FROM Eintraege WHERE Art = 'vorname';
CREATE TEMP TABLE Gruppengroesse AS
  SELECT Gruppe,
         (SELECT count(*) FROM Eintraege e WHERE e.Art = 'nachname' AND e.Gruppe = g.Gruppe) AS Nachnamen,
         (SELECT count(*) FROM Vornamen v WHERE v.Gruppe = g.Gruppe) AS Vornamen,
         (SELECT count(*) FROM Eintraege e WHERE e.Art = 'muster' AND e.Gruppe = g.Gruppe) AS Muster,
         (SELECT count(*) FROM Eintraege e WHERE e.Art = 'strasse' AND e.Gruppe = g.Gruppe) AS Strassen
  FROM (SELECT DISTINCT Gruppe FROM Eintraege WHERE Art = 'nachname') g;

-- Cities of the customers: country, sales region (NULL abroad), postcode range,
-- dialling code, mail domain, name group and a weight for how many customers live there.
CREATE TEMP TABLE Staedte (
  StadtNr INTEGER PRIMARY KEY, Ort TEXT, Land TEXT, RegionNr INTEGER,
  PLZPraefix TEXT, PLZBasis INTEGER, PLZSpanne INTEGER, Vorwahl TEXT, Tld TEXT, Gruppe TEXT, Gewicht INTEGER, Kum INTEGER);
INSERT INTO Staedte (Ort, Land, RegionNr, PLZPraefix, PLZBasis, PLZSpanne, Vorwahl, Tld, Gruppe, Gewicht) VALUES
  ('Hamburg',              'Deutschland', 1, '', 20095, 450, '040',    'de', 'de', 30),
  ('Bremen',               'Deutschland', 1, '', 28195, 160, '0421',   'de', 'de', 12),
  ('Hannover',             'Deutschland', 1, '', 30159, 500, '0511',   'de', 'de', 14),
  ('Kiel',                 'Deutschland', 1, '', 24103, 40,  '0431',   'de', 'de', 6),
  ('Lübeck',               'Deutschland', 1, '', 23552, 20,  '0451',   'de', 'de', 6),
  ('Rostock',              'Deutschland', 1, '', 18055, 50,  '0381',   'de', 'de', 5),
  ('Berlin',               'Deutschland', 2, '', 10115, 600, '030',    'de', 'de', 34),
  ('Leipzig',              'Deutschland', 2, '', 4103,  250, '0341',   'de', 'de', 12),
  ('Dresden',              'Deutschland', 2, '', 1067,  250, '0351',   'de', 'de', 10),
  ('Potsdam',              'Deutschland', 2, '', 14467, 15,  '0331',   'de', 'de', 5),
  ('Erfurt',               'Deutschland', 2, '', 99084, 15,  '0361',   'de', 'de', 5),
  ('Magdeburg',            'Deutschland', 2, '', 39104, 30,  '0391',   'de', 'de', 4),
  ('München',              'Deutschland', 3, '', 80331, 700, '089',    'de', 'de', 32),
  ('Stuttgart',            'Deutschland', 3, '', 70173, 450, '0711',   'de', 'de', 16),
  ('Nürnberg',             'Deutschland', 3, '', 90402, 90,  '0911',   'de', 'de', 12),
  ('Augsburg',             'Deutschland', 3, '', 86150, 40,  '0821',   'de', 'de', 6),
  ('Freiburg im Breisgau', 'Deutschland', 3, '', 79098, 20,  '0761',   'de', 'de', 6),
  ('Regensburg',           'Deutschland', 3, '', 93047, 10,  '0941',   'de', 'de', 5),
  ('Würzburg',             'Deutschland', 3, '', 97070, 30,  '0931',   'de', 'de', 5),
  ('Köln',                 'Deutschland', 4, '', 50667, 450, '0221',   'de', 'de', 60),
  ('Düsseldorf',           'Deutschland', 4, '', 40210, 420, '0211',   'de', 'de', 28),
  ('Dortmund',             'Deutschland', 4, '', 44135, 250, '0231',   'de', 'de', 12),
  ('Essen',                'Deutschland', 4, '', 45127, 230, '0201',   'de', 'de', 12),
  ('Bonn',                 'Deutschland', 4, '', 53111, 120, '0228',   'de', 'de', 12),
  ('Aachen',               'Deutschland', 4, '', 52062, 80,  '0241',   'de', 'de', 8),
  ('Münster',              'Deutschland', 4, '', 48143, 30,  '0251',   'de', 'de', 8),
  ('Duisburg',             'Deutschland', 4, '', 47051, 200, '0203',   'de', 'de', 6),
  ('Frankfurt am Main',    'Deutschland', 5, '', 60311, 300, '069',    'de', 'de', 24),
  ('Wiesbaden',            'Deutschland', 5, '', 65183, 20,  '0611',   'de', 'de', 8),
  ('Mainz',                'Deutschland', 5, '', 55116, 15,  '06131',  'de', 'de', 7),
  ('Kassel',               'Deutschland', 5, '', 34117, 20,  '0561',   'de', 'de', 5),
  ('Gießen',               'Deutschland', 5, '', 35390, 8,   '0641',   'de', 'de', 4),
  ('Darmstadt',            'Deutschland', 5, '', 64283, 10,  '06151',  'de', 'de', 6),
  ('Wien',                 'Österreich',  NULL, '', 1010, 230, '+43 1',     'at',    'de', 10),
  ('Salzburg',             'Österreich',  NULL, '', 5020, 1,   '+43 662',   'at',    'de', 4),
  ('Graz',                 'Österreich',  NULL, '', 8010, 50,  '+43 316',   'at',    'de', 4),
  ('Zürich',               'Schweiz',     NULL, '', 8001, 60,  '+41 44',    'ch',    'de', 6),
  ('Basel',                'Schweiz',     NULL, '', 4051, 7,   '+41 61',    'ch',    'de', 3),
  ('Bern',                 'Schweiz',     NULL, '', 3011, 20,  '+41 31',    'ch',    'de', 3),
  ('Amsterdam',            'Niederlande', NULL, '', 1011, 100, '+31 20',    'nl',    'nl', 4),
  ('Antwerpen',            'Belgien',     NULL, '', 2000, 61,  '+32 3',     'be',    'nl', 3),
  ('Luxemburg',            'Luxemburg',   NULL, '', 1110, 900, '+352',      'lu',    'fr', 3),
  ('Bozen',                'Italien',     NULL, '', 39100, 1,  '+39 0471',  'it',    'de', 3),
  ('Verona',               'Italien',     NULL, '', 37121, 22, '+39 045',   'it',    'it', 3),
  ('Dublin',               'Irland',      NULL, 'D0', 1, 8,    '+353 1',    'ie',    'en', 2),
  ('Penzance',             'Vereinigtes Königreich', NULL, 'TR', 18, 3, '+44 1736', 'co.uk', 'en', 1);
UPDATE Staedte SET Kum = (SELECT sum(s2.Gewicht) FROM Staedte s2 WHERE s2.StadtNr <= Staedte.StadtNr);

-- Four customers are placed by hand so that well-known demo names exist;
-- their numbers belong to regular, long-standing customers (see KundenRang below).
CREATE TEMP TABLE Sonderkunden (KundenNr INTEGER PRIMARY KEY, Ort TEXT, Firma TEXT, Anrede TEXT, Vorname TEXT, Nachname TEXT);
INSERT INTO Sonderkunden VALUES
  (12,  'Köln',     'Bäckerei Schäfer',        'Frau', 'Ursula',   'Schäfer'),
  (371, 'Verona',   'Trattoria dell''Arte',     'Frau', 'Giulia',   'Esposito'),
  (426, 'Dublin',   'O''Brien''s Irish Pub',    'Herr', 'Seán',     'O''Brien'),
  (221, 'Penzance', 'Land''s End Trading Ltd',  'Herr', 'Tristan',  'Penrose');

-- Transliteration for e-mail domains; legal forms are dropped first.
CREATE TEMP TABLE Umschrift (Nr INTEGER PRIMARY KEY, Von TEXT, Nach TEXT);
INSERT INTO Umschrift (Von, Nach) VALUES
  (' gmbh', ''), (' kg', ''), (' ltd', ''), (' s.r.l.', ''), (' b.v.', ''), (' s.a.', ''), (' eg', ''),
  ('ä', 'ae'), ('ö', 'oe'), ('ü', 'ue'), ('Ä', 'ae'), ('Ö', 'oe'), ('Ü', 'ue'), ('ß', 'ss'),
  ('é', 'e'), ('É', 'e'), ('è', 'e'), ('á', 'a'), ('ë', 'e'), ('ı', 'i'), ('ş', 's'),
  (' & ', '-'), ('&', ''), ('''', ''), ('.', ''), (',', ''), (' ', '-');

-- =====================================================================
-- Customers.
-- =====================================================================

CREATE TEMP TABLE KundenBasis AS
WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 500),
tot AS (SELECT max(Kum) AS Summe FROM Staedte)
SELECT k.k AS KundenNr,
       COALESCE((SELECT s.StadtNr FROM Sonderkunden sk JOIN Staedte s ON s.Ort = sk.Ort WHERE sk.KundenNr = k.k),
                (SELECT s.StadtNr FROM Staedte s WHERE s.Kum > r1.z % tot.Summe ORDER BY s.Kum LIMIT 1)) AS StadtNr,
       r2.z AS c2, r3.z AS c3, r4.z AS c4, r5.z AS c5, r6.z AS c6, r7.z AS c7, r8.z AS c8
FROM k, tot
JOIN Zufall r1 ON r1.i = 600000 + 8 * (k.k - 1) + 1
JOIN Zufall r2 ON r2.i = 600000 + 8 * (k.k - 1) + 2
JOIN Zufall r3 ON r3.i = 600000 + 8 * (k.k - 1) + 3
JOIN Zufall r4 ON r4.i = 600000 + 8 * (k.k - 1) + 4
JOIN Zufall r5 ON r5.i = 600000 + 8 * (k.k - 1) + 5
JOIN Zufall r6 ON r6.i = 600000 + 8 * (k.k - 1) + 6
JOIN Zufall r7 ON r7.i = 600000 + 8 * (k.k - 1) + 7
JOIN Zufall r8 ON r8.i = 600000 + 8 * (k.k - 1) + 8;

-- g numbers the customers within their name group in a shuffled order; surname
-- index g mod S and pattern index g mod P use coprime moduli, so firm names never repeat.
CREATE TEMP TABLE KundenRoh AS
SELECT b.*, s.Ort, s.Land, s.RegionNr, s.PLZPraefix, s.PLZBasis, s.PLZSpanne, s.Vorwahl, s.Tld, s.Gruppe,
       row_number() OVER (PARTITION BY s.Gruppe ORDER BY b.c4 / 1000, b.KundenNr) - 1 AS g
FROM KundenBasis b JOIN Staedte s ON s.StadtNr = b.StadtNr;

CREATE TEMP TABLE KundenText AS
SELECT r.KundenNr,
       replace(m.Wert, '{N}', fn.Wert) AS Firma,
       v.Name AS Vorname, v.Geschlecht,
       CASE WHEN r.c4 % 2 = 0 THEN fn.Wert ELSE cn.Wert END AS Nachname,
       p.Wert AS Position,
       CASE WHEN r.Gruppe IN ('en', 'fr')
            THEN (1 + r.c6 % 140) || ' ' || st.Wert
            ELSE st.Wert || ' ' || (1 + r.c6 % 140) || CASE WHEN r.c6 / 140 % 15 = 0 THEN 'a' ELSE '' END END AS Strasse,
       CASE r.Land
         WHEN 'Niederlande' THEN printf('%04d %s%s', r.PLZBasis + r.c7 % r.PLZSpanne, char(65 + r.c7 / 1000 % 26), char(65 + r.c7 / 26000 % 26))
         WHEN 'Luxemburg'   THEN printf('L-%04d', r.PLZBasis + r.c7 % r.PLZSpanne)
         WHEN 'Irland'      THEN printf('%s%d %s%03d', r.PLZPraefix, r.PLZBasis + r.c7 % r.PLZSpanne, char(65 + r.c7 / 1000 % 26), r.c7 / 26000 % 1000)
         WHEN 'Vereinigtes Königreich' THEN printf('%s%d %d%s%s', r.PLZPraefix, r.PLZBasis + r.c7 % r.PLZSpanne, r.c7 / 100 % 10, substr('ABDEFGHJLNPQRSTUWXYZ', 1 + r.c7 / 1000 % 20, 1), substr('ABDEFGHJLNPQRSTUWXYZ', 1 + r.c7 / 20000 % 20, 1))
         WHEN 'Deutschland' THEN printf('%05d', r.PLZBasis + r.c7 % r.PLZSpanne)
         WHEN 'Italien'     THEN printf('%05d', r.PLZBasis + r.c7 % r.PLZSpanne)
         ELSE printf('%04d', r.PLZBasis + r.c7 % r.PLZSpanne) END AS PLZ,
       r.c8 % 900000 + 100000 AS Rufnummer,
       r.c2
FROM KundenRoh r
JOIN Gruppengroesse gg ON gg.Gruppe = r.Gruppe
JOIN Eintraege m  ON m.Art = 'muster'   AND m.Gruppe = r.Gruppe  AND m.Nr  = r.g % gg.Muster
JOIN Eintraege fn ON fn.Art = 'nachname' AND fn.Gruppe = r.Gruppe AND fn.Nr = r.g % gg.Nachnamen
JOIN Eintraege cn ON cn.Art = 'nachname' AND cn.Gruppe = r.Gruppe AND cn.Nr = r.c3 % gg.Nachnamen
JOIN Vornamen v   ON v.Gruppe = r.Gruppe AND v.Nr = r.c5 % gg.Vornamen
JOIN Eintraege p  ON p.Art = 'position' AND p.Teil = v.Geschlecht AND p.Nr = r.c4 / 2 % 8
JOIN Eintraege st ON st.Art = 'strasse' AND st.Gruppe = r.Gruppe AND st.Nr = r.c6 / 2100 % gg.Strassen;

-- Hand-placed customers keep their fixed firm and contact.
UPDATE KundenText SET
  Firma    = (SELECT Firma    FROM Sonderkunden s WHERE s.KundenNr = KundenText.KundenNr),
  Vorname  = (SELECT Vorname  FROM Sonderkunden s WHERE s.KundenNr = KundenText.KundenNr),
  Nachname = (SELECT Nachname FROM Sonderkunden s WHERE s.KundenNr = KundenText.KundenNr),
  Geschlecht = (SELECT CASE Anrede WHEN 'Frau' THEN 'F' ELSE 'M' END FROM Sonderkunden s WHERE s.KundenNr = KundenText.KundenNr)
WHERE KundenNr IN (SELECT KundenNr FROM Sonderkunden);
UPDATE KundenText SET
  Position = (SELECT p.Wert FROM Eintraege p WHERE p.Art = 'position' AND p.Teil = KundenText.Geschlecht AND p.Nr = 0)
WHERE KundenNr IN (SELECT KundenNr FROM Sonderkunden);

-- Mail domain: firm name lowered and transliterated step by step.
CREATE TEMP TABLE KundenDomain AS
WITH RECURSIVE u(KundenNr, n, s) AS (
  SELECT KundenNr, 0, lower(Firma) FROM KundenText
  UNION ALL
  SELECT u.KundenNr, u.n + 1, replace(u.s, x.Von, x.Nach) FROM u JOIN Umschrift x ON x.Nr = u.n + 1)
SELECT KundenNr, s AS Domain FROM u WHERE n = (SELECT max(Nr) FROM Umschrift);

CREATE TEMP TABLE KundenMailname AS
WITH RECURSIVE u(KundenNr, n, s) AS (
  SELECT KundenNr, 0, lower(Nachname) FROM KundenText
  UNION ALL
  SELECT u.KundenNr, u.n + 1, replace(u.s, x.Von, x.Nach) FROM u JOIN Umschrift x ON x.Nr = u.n + 1)
SELECT KundenNr, s AS Mailname FROM u WHERE n = (SELECT max(Nr) FROM Umschrift);

INSERT INTO Kunden (KundenNr, Firma, Anrede, Vorname, Nachname, Position, "Straße", PLZ, Ort, RegionNr, Land, Telefon, Fax, EMail)
SELECT t.KundenNr, t.Firma,
       CASE t.Geschlecht WHEN 'F' THEN 'Frau' ELSE 'Herr' END,
       t.Vorname, t.Nachname, t.Position, t.Strasse, t.PLZ, r.Ort, r.RegionNr, r.Land,
       r.Vorwahl || ' ' || t.Rufnummer || CASE WHEN r.Land = 'Deutschland' THEN '-0' ELSE '' END,
       CASE WHEN t.c2 % 100 < 45
            THEN r.Vorwahl || ' ' || CASE WHEN r.Land = 'Deutschland' THEN t.Rufnummer || '-99' ELSE t.Rufnummer + 1 END
       END,
       CASE WHEN t.c2 / 100 % 100 < 6 THEN NULL
            WHEN t.c2 / 10000 % 100 < 30 THEN 'info@' || d.Domain || '.' || r.Tld
            ELSE lower(substr(replace(replace(t.Vorname, 'É', 'E'), 'Ö', 'O'), 1, 1)) || '.' || mn.Mailname || '@' || d.Domain || '.' || r.Tld END
FROM KundenText t
JOIN KundenRoh r ON r.KundenNr = t.KundenNr
JOIN KundenDomain d ON d.KundenNr = t.KundenNr
JOIN KundenMailname mn ON mn.KundenNr = t.KundenNr
ORDER BY t.KundenNr;

-- Rank of a customer in the ordering: rank 0 orders most.  KundenNr = rank * 337 mod 500 + 1
-- scatters big customers over the numbers; ranks 300..479 are won during 2020-2025,
-- ranks 480..499 registered late in 2025 and have not ordered yet.
CREATE TEMP TABLE KundenRang AS
SELECT KundenNr, ((KundenNr - 1) * 273) % 500 AS Rang FROM Kunden;

-- =====================================================================
-- Orders.
-- =====================================================================

-- Calendar 2020-01-01 .. 2025-12-31 with an order weight per day: month
-- seasonality, weekday (closed on Sundays and holidays), yearly growth and
-- the two lockdown periods of the restaurant trade.
CREATE TEMP TABLE Tage (d INTEGER PRIMARY KEY, Datum TEXT, w INTEGER, Kum INTEGER);
WITH RECURSIVE t(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM t WHERE d < 2191),
x AS (SELECT d, date('2020-01-01', '+' || d || ' days') AS Datum FROM t),
y AS (SELECT d, Datum,
        (CASE CAST(strftime('%m', Datum) AS INTEGER)
           WHEN 1 THEN 85 WHEN 2 THEN 88 WHEN 3 THEN 97 WHEN 4 THEN 100 WHEN 5 THEN 105 WHEN 6 THEN 105
           WHEN 7 THEN 98 WHEN 8 THEN 92 WHEN 9 THEN 102 WHEN 10 THEN 108 WHEN 11 THEN 118 ELSE 125 END)
      * (CASE strftime('%w', Datum) WHEN '0' THEN 0 WHEN '1' THEN 12 WHEN '5' THEN 11 WHEN '6' THEN 3 ELSE 10 END)
      * (CASE substr(Datum, 1, 4) WHEN '2020' THEN 100 WHEN '2021' THEN 108 WHEN '2022' THEN 118
                                  WHEN '2023' THEN 124 WHEN '2024' THEN 131 ELSE 137 END)
      * (CASE WHEN Datum BETWEEN '2020-03-16' AND '2020-05-17' THEN 45
              WHEN Datum BETWEEN '2020-11-02' AND '2021-05-31' THEN 70 ELSE 100 END)
      * (CASE WHEN substr(Datum, 6) IN ('01-01', '12-25', '12-26') THEN 0 ELSE 1 END) AS w
      FROM x)
INSERT INTO Tage SELECT d, Datum, w, sum(w) OVER (ORDER BY d) FROM y;
CREATE INDEX temp.Tage_Kum ON Tage (Kum, d);

-- Which sales employee serves which region, and when (slots 0..11 split the orders).
-- Region 0 stands for customers abroad.  Region Mitte was served by the sales
-- manager himself until its own representative started on 2022-03-01.
CREATE TEMP TABLE Zustaendig (RegionKey INTEGER, Von TEXT, Bis TEXT, Lo INTEGER, Hi INTEGER, MitarbeiterNr INTEGER);
INSERT INTO Zustaendig VALUES
  (1, '2000-01-01', '9999-12-31', 0, 12, 5),
  (2, '2000-01-01', '9999-12-31', 0, 6, 6),
  (2, '2000-01-01', '9999-12-31', 6, 12, 7),
  (3, '2000-01-01', '9999-12-31', 0, 6, 9),
  (3, '2000-01-01', '9999-12-31', 6, 12, 10),
  (4, '2000-01-01', '9999-12-31', 0, 6, 11),
  (4, '2000-01-01', '9999-12-31', 6, 12, 12),
  (5, '2000-01-01', '2022-02-28', 0, 12, 2),
  (5, '2022-03-01', '9999-12-31', 0, 12, 8),
  (0, '2000-01-01', '9999-12-31', 0, 12, 13);
-- The inside-sales employee takes every tenth order.
CREATE TEMP TABLE Innendienst (MitarbeiterNr INTEGER);
INSERT INTO Innendienst VALUES (16);

-- Payment methods: cumulative percent thresholds; each customer has a preferred one.
CREATE TEMP TABLE ZahlungGewicht (ZahlungsartNr INTEGER PRIMARY KEY, Bis INTEGER);
INSERT INTO ZahlungGewicht VALUES (1, 50), (2, 72), (3, 80), (4, 88), (5, 95), (6, 100);

-- 25,000 orders.  Order n lands on the day where the cumulative day weight passes
-- n/25000 of the total (with a little jitter), so orders follow the seasonality.
CREATE TEMP TABLE BestRoh AS
WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < 25000),
tot AS (SELECT max(Kum) AS Summe, max(Kum) / 25000 AS Schritt FROM Tage)
SELECT n.n,
       (SELECT t.d FROM Tage t
         WHERE t.Kum >= max(1, min(tot.Summe, (2 * n.n - 1) * tot.Summe / 50000 + r1.z % (4 * tot.Schritt) - 2 * tot.Schritt))
         ORDER BY t.Kum, t.d LIMIT 1) AS d,
       r2.z AS z2, r3.z AS z3, r4.z AS z4, r5.z AS z5, r1.z AS z1
FROM n, tot
JOIN Zufall r1 ON r1.i = 5 * (n.n - 1) + 1
JOIN Zufall r2 ON r2.i = 5 * (n.n - 1) + 2
JOIN Zufall r3 ON r3.i = 5 * (n.n - 1) + 3
JOIN Zufall r4 ON r4.i = 5 * (n.n - 1) + 4
JOIN Zufall r5 ON r5.i = 5 * (n.n - 1) + 5;

-- Customer: the number of active customers grows from 300 to 480 over the six
-- years; 40 % of the orders favour the big customers (squared uniform number).
CREATE TEMP TABLE BestKunde AS
SELECT b.*, t.Datum,
       CAST((300 + 180 * b.d / 2191) *
            (CASE WHEN b.z3 % 10 < 4 THEN (b.z2 / 2147483647.0) * (b.z2 / 2147483647.0) ELSE b.z2 / 2147483647.0 END) AS INTEGER) AS Rang,
       420 + min(b.z3 / 10 % 720, b.z3 / 7200 % 720) AS Minute
FROM BestRoh b JOIN Tage t ON t.d = b.d;

CREATE TEMP TABLE BestTmp AS
SELECT bk.n, bk.d, bk.Datum, bk.z1, bk.z3, bk.z4, bk.z5,
       (bk.Rang * 337) % 500 + 1 AS KundenNr,
       bk.Datum || ' ' || printf('%02d:%02d:00', bk.Minute / 60, bk.Minute % 60) AS Bestelldatum
FROM BestKunde bk;

-- Final order numbers 10001.. in the order of the order time.
CREATE TEMP TABLE Best AS
SELECT 10000 + row_number() OVER (ORDER BY b.Bestelldatum, b.n) AS BestellNr, b.*,
       k.RegionNr, k.Ort, k.Land,
       CASE WHEN b.z4 % 100 < 8 THEN 1 WHEN b.z4 % 100 < 20 THEN 2 WHEN b.z4 % 100 < 37 THEN 3
            WHEN b.z4 % 100 < 59 THEN 4 WHEN b.z4 % 100 < 77 THEN 5 WHEN b.z4 % 100 < 90 THEN 6 ELSE 7 END AS Zeilen,
       b.z5 / 120 % 250 = 0 AS Storniert
FROM BestTmp b JOIN Kunden k ON k.KundenNr = b.KundenNr;
CREATE UNIQUE INDEX temp.Best_n ON Best (n);

-- Employee: inside sales for every tenth order, otherwise the representative of the region.
CREATE TEMP TABLE BestMitarbeiter AS
SELECT b.n,
       CASE WHEN b.z5 / 12 % 10 = 0 THEN (SELECT MitarbeiterNr FROM Innendienst)
            ELSE (SELECT zu.MitarbeiterNr FROM Zustaendig zu
                   WHERE zu.RegionKey = COALESCE(b.RegionNr, 0) AND b.Datum BETWEEN zu.Von AND zu.Bis
                     AND b.z5 % 12 >= zu.Lo AND b.z5 % 12 < zu.Hi) END AS MitarbeiterNr,
       CASE WHEN b.z5 / 30000 % 100 < 85
            THEN (SELECT zg.ZahlungsartNr FROM ZahlungGewicht zg WHERE zg.Bis > (SELECT c.c2 / 1000000 % 100 FROM KundenBasis c WHERE c.KundenNr = b.KundenNr) ORDER BY zg.Bis LIMIT 1)
            ELSE (SELECT zg.ZahlungsartNr FROM ZahlungGewicht zg WHERE zg.Bis > b.z5 / 3000000 % 100 ORDER BY zg.Bis LIMIT 1) END AS ZahlungsartNr
FROM Best b;

-- =====================================================================
-- Order lines.
-- =====================================================================

-- Article popularity per period (month, and before/after the 2024-07-01 range
-- cleanup that delisted the discontinued articles) as cumulative weights:
-- a skewed base popularity per article times the season of its category;
-- Christmas articles sell from September to early January only.
CREATE TEMP TABLE KatSaison (KategorieNr INTEGER PRIMARY KEY, Muster TEXT);
INSERT INTO KatSaison VALUES (1, '1'), (2, '2'), (3, '3'), (4, '2'), (5, '0'), (6, '1'), (7, '0'), (8, '3'), (9, '0'), (10, '0');
CREATE TEMP TABLE Weihnachtsartikel (ArtikelNr INTEGER PRIMARY KEY);
INSERT INTO Weihnachtsartikel VALUES (30), (50), (51), (52), (53), (56), (57);

CREATE TEMP TABLE ArtikelGewicht AS
WITH RECURSIVE m(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM m WHERE m < 12),
ph(ph) AS (SELECT 0 UNION SELECT 1),
w AS (
  SELECT ph.ph * 12 + m.m AS Periode, a.ArtikelNr,
         max(2 + ((a.ArtikelNr * 7919) % 97) * ((a.ArtikelNr * 7919) % 97) / 100, CASE WHEN wa.ArtikelNr IS NULL THEN 0 ELSE 50 END)
         * CAST(se.Wert AS INTEGER)
         * (CASE WHEN wa.ArtikelNr IS NULL THEN 100 ELSE CAST(sx.Wert AS INTEGER) END)
         * (CASE WHEN ph.ph = 1 AND a.Auslaufartikel = 1 THEN 0 ELSE 1 END) AS w
  FROM m, ph, Artikel a
  JOIN KatSaison ks ON ks.KategorieNr = a.KategorieNr
  JOIN Eintraege se ON se.Art = 'saison' AND se.Gruppe = ks.Muster AND se.Nr = m.m - 1
  JOIN Eintraege sx ON sx.Art = 'saison' AND sx.Gruppe = 'X' AND sx.Nr = m.m - 1
  LEFT JOIN Weihnachtsartikel wa ON wa.ArtikelNr = a.ArtikelNr)
SELECT Periode, ArtikelNr, w, sum(w) OVER (PARTITION BY Periode ORDER BY ArtikelNr) AS Kum
FROM w WHERE w > 0;
CREATE INDEX temp.ArtikelGewicht_Kum ON ArtikelGewicht (Periode, Kum);
CREATE TEMP TABLE PeriodeSumme AS SELECT Periode, max(Kum) AS Summe FROM ArtikelGewicht GROUP BY Periode;

-- Candidate lines: line k of order n draws an article, a quantity and a discount.
CREATE TEMP TABLE PosRoh AS
WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 7),
x AS (
  SELECT b.BestellNr, b.n, k.k, b.Datum,
         CAST(substr(b.Datum, 6, 2) AS INTEGER) + CASE WHEN b.Datum >= '2024-07-01' THEN 12 ELSE 0 END AS Periode,
         y1.z AS y1, y2.z AS y2
  FROM Best b JOIN k ON k.k <= b.Zeilen
  JOIN Zufall y1 ON y1.i = 200000 + 2 * (7 * (b.n - 1) + k.k - 1) + 1
  JOIN Zufall y2 ON y2.i = 200000 + 2 * (7 * (b.n - 1) + k.k - 1) + 2)
SELECT x.BestellNr, x.k, x.Datum, x.y2,
       (SELECT g.ArtikelNr FROM ArtikelGewicht g
         WHERE g.Periode = x.Periode AND g.Kum > x.y1 % ps.Summe ORDER BY g.Kum LIMIT 1) AS ArtikelNr
FROM x JOIN PeriodeSumme ps ON ps.Periode = x.Periode;

-- Prices of earlier years were lower; they are rounded to the usual ...,x9 endings.
CREATE TEMP TABLE Preisfaktor (Jahr TEXT PRIMARY KEY, f REAL);
INSERT INTO Preisfaktor VALUES ('2020', 0.89), ('2021', 0.91), ('2022', 0.96), ('2023', 0.99), ('2024', 1.0), ('2025', 1.0);

-- An article drawn twice for the same order becomes one line with the summed quantity.
CREATE TEMP TABLE Pos AS
SELECT p.BestellNr, p.ArtikelNr, min(p.k) AS k,
       sum(CASE WHEN a.Preis >= 30 THEN 1 + p.y2 % 4
                WHEN a.Preis >= 12 THEN 1 + p.y2 % 8
                ELSE 2 + p.y2 % 14 END) AS Menge,
       CASE WHEN pf.f = 1.0 THEN a.Preis ELSE round(round(a.Preis * pf.f, 1) - 0.01, 2) END AS Einzelpreis,
       max(CASE WHEN p.y2 / 100 % 100 < 68 THEN NULL
                WHEN p.y2 / 100 % 100 < 80 THEN 0.03
                WHEN p.y2 / 100 % 100 < 90 THEN 0.05
                WHEN p.y2 / 100 % 100 < 96 THEN 0.1
                WHEN p.y2 / 100 % 100 < 99 THEN 0.15
                ELSE 0.2 END) AS Rabatt
FROM PosRoh p
JOIN Artikel a ON a.ArtikelNr = p.ArtikelNr
JOIN Preisfaktor pf ON pf.Jahr = substr(p.Datum, 1, 4)
GROUP BY p.BestellNr, p.ArtikelNr;

-- Per order: goods value and whether chilled goods are included (shipping depends on both).
CREATE TEMP TABLE BestSumme AS
SELECT p.BestellNr,
       sum(p.Menge * p.Einzelpreis * (1 - COALESCE(p.Rabatt, 0))) AS Warenwert,
       max(a.KategorieNr IN (5, 6, 7)) AS Gekuehlt
FROM Pos p JOIN Artikel a ON a.ArtikelNr = p.ArtikelNr
GROUP BY p.BestellNr;

CREATE TEMP TABLE BestVersand AS
SELECT b.BestellNr,
       CASE WHEN b.Ort = 'Köln' AND b.z4 / 10000 % 10 < 4 THEN 5
            WHEN s.Warenwert >= 650 THEN 3
            WHEN s.Gekuehlt AND b.z4 / 100 % 100 < 55 THEN 4
            WHEN b.z4 / 100 % 100 >= 85 THEN 2
            ELSE 1 END AS VersandartNr
FROM Best b JOIN BestSumme s ON s.BestellNr = b.BestellNr;

-- Delivery: pick-up 0-1 days, express 1, chilled 1-2, parcel 1-3, freight 2-5 days,
-- two more days abroad, never on a Sunday.  Nothing after 2025-12-30 has been
-- delivered yet, and cancelled orders are never delivered.
CREATE TEMP TABLE BestLieferung AS
SELECT b.BestellNr, v.VersandartNr,
       date(b.Datum, '+' || (
         CASE v.VersandartNr WHEN 5 THEN b.z4 / 100000 % 2 WHEN 2 THEN 1 WHEN 4 THEN 1 + b.z4 / 100000 % 2
                             WHEN 1 THEN 1 + b.z4 / 100000 % 3 ELSE 2 + b.z4 / 100000 % 4 END
         + CASE WHEN b.Land = 'Deutschland' THEN 0 ELSE 2 END) || ' days') AS Tag
FROM Best b JOIN BestVersand v ON v.BestellNr = b.BestellNr;
UPDATE BestLieferung SET Tag = date(Tag, '+1 day') WHERE strftime('%w', Tag) = '0';

INSERT INTO Bestellungen (BestellNr, KundenNr, MitarbeiterNr, Bestelldatum, Lieferdatum, VersandartNr, ZahlungsartNr, Frachtkosten, Status)
SELECT b.BestellNr, b.KundenNr, bm.MitarbeiterNr, b.Bestelldatum,
       CASE WHEN b.Storniert OR l.Tag > '2025-12-30' THEN NULL ELSE l.Tag END,
       l.VersandartNr, bm.ZahlungsartNr,
       CASE WHEN b.Storniert OR l.VersandartNr = 5 THEN 0.0
            WHEN l.VersandartNr = 1 AND s.Warenwert >= 500 THEN 0.0
            ELSE round(va.Grundgebuehr
                       + s.Warenwert * CASE l.VersandartNr WHEN 1 THEN 0.01 WHEN 2 THEN 0.015 WHEN 3 THEN 0.02 ELSE 0.012 END
                       + (b.z1 / 1000 % 300) / 100.0
                       + CASE WHEN b.Land = 'Deutschland' THEN 0 ELSE 12.5 END, 2) END,
       CASE WHEN b.Storniert THEN 'storniert' WHEN l.Tag > '2025-12-30' THEN 'offen' ELSE 'geliefert' END
FROM Best b
JOIN BestMitarbeiter bm ON bm.n = b.n
JOIN BestLieferung l ON l.BestellNr = b.BestellNr
JOIN BestSumme s ON s.BestellNr = b.BestellNr
JOIN Versandarten va ON va.VersandartNr = l.VersandartNr
ORDER BY b.BestellNr;

INSERT INTO Bestellpositionen (BestellNr, ArtikelNr, Menge, Einzelpreis, Rabatt)
SELECT BestellNr, ArtikelNr, Menge, Einzelpreis, Rabatt FROM Pos ORDER BY BestellNr, k;

-- Customer since: long-standing customers joined between 2008 and 2019; the others
-- shortly before their first order; customers without orders registered in autumn 2025.
UPDATE Kunden SET KundeSeit = (
  SELECT CASE WHEN kr.Rang < 300 THEN date('2008-01-15', '+' || (kb.c8 / 1000 % 4330) || ' days')
              WHEN f.Erste IS NULL THEN date('2025-09-01', '+' || (kb.c8 / 1000 % 110) || ' days')
              ELSE date(f.Erste, '-' || (kb.c8 / 1000 % 21) || ' days') END
  FROM KundenRang kr JOIN KundenBasis kb ON kb.KundenNr = kr.KundenNr
  LEFT JOIN (SELECT KundenNr, min(Bestelldatum) AS Erste FROM Bestellungen GROUP BY KundenNr) f ON f.KundenNr = kr.KundenNr
  WHERE kr.KundenNr = Kunden.KundenNr);

-- =====================================================================
-- Stock and stocktaking.
-- =====================================================================

-- Dry goods lie in the central warehouse and partly in Hamburg and Garching;
-- chilled goods (categories 5-7) in the cold store and partly in Hamburg.
CREATE TEMP TABLE BestandRoh AS
SELECT a.ArtikelNr, l.LagerNr, a.Mindestbestand, a.Auslaufartikel,
       row_number() OVER (ORDER BY a.ArtikelNr, l.LagerNr) AS Zeile
FROM Artikel a JOIN Lager l
WHERE CASE WHEN a.KategorieNr IN (5, 6, 7)
           THEN l.LagerNr = 2 OR (l.LagerNr = 3 AND a.ArtikelNr % 2 = 0)
           ELSE l.LagerNr = 1 OR (l.LagerNr = 3 AND a.ArtikelNr % 5 < 3) OR (l.LagerNr = 4 AND a.ArtikelNr % 3 <> 0) END;

INSERT INTO Lagerbestand (ArtikelNr, LagerNr, Bestand, Lagerplatz)
SELECT b.ArtikelNr, b.LagerNr,
       CASE WHEN b.Auslaufartikel = 1 OR r1.z % 100 < 3 THEN 0
            ELSE b.Mindestbestand * (100 + r1.z / 100 % 300) / 100 END,
       printf('%s-%02d-%d', char(65 + r2.z % 8), 1 + r2.z / 8 % 24, 1 + r2.z / 192 % 5)
FROM BestandRoh b
JOIN Zufall r1 ON r1.i = 610000 + 2 * (b.Zeile - 1) + 1
JOIN Zufall r2 ON r2.i = 610000 + 2 * (b.Zeile - 1) + 2
ORDER BY b.ArtikelNr, b.LagerNr;

-- One count per stock row at every year end (last working day before New Year's Eve).
-- Most counts match the books; deviations carry a remark.
CREATE TEMP TABLE Inventurtage (Jahr INTEGER, Datum TEXT);
INSERT INTO Inventurtage VALUES (2020, '2020-12-30'), (2021, '2021-12-30'), (2022, '2022-12-30'),
                                (2023, '2023-12-29'), (2024, '2024-12-30'), (2025, '2025-12-30');
CREATE TEMP TABLE ZaehlRoh AS
SELECT b.ArtikelNr, b.LagerNr, b.Mindestbestand, i.Jahr, i.Datum,
       row_number() OVER (ORDER BY i.Jahr, b.LagerNr, b.ArtikelNr) AS Zeile
FROM BestandRoh b JOIN Inventurtage i
WHERE b.Auslaufartikel = 0 OR i.Jahr < 2025;

INSERT INTO Inventurzaehlungen (ArtikelNr, LagerNr, Zaehldatum, Sollbestand, Istbestand, MitarbeiterNr, Bemerkung)
SELECT z.ArtikelNr, z.LagerNr, z.Datum, s.Soll,
       s.Soll + s.Abweichung,
       CASE WHEN z.Jahr >= 2022 AND (z.ArtikelNr + z.LagerNr + z.Jahr) % 2 = 0 THEN 15 ELSE 14 END,
       CASE WHEN s.Abweichung = 0 THEN NULL
            WHEN s.Abweichung > 0 THEN 'Fehlbuchung beim Wareneingang'
            ELSE CASE r2.z % 4 WHEN 0 THEN 'Bruch' WHEN 1 THEN 'Schwund' WHEN 2 THEN 'MHD abgelaufen' ELSE 'Fehlbuchung' END END
FROM ZaehlRoh z
JOIN Zufall r2 ON r2.i = 620000 + 2 * (z.Zeile - 1) + 2
JOIN (SELECT zr.Zeile,
             zr.Mindestbestand * (80 + q.z % 250) / 100 AS Soll,
             CASE WHEN q.z / 1000 % 100 < 82 THEN 0
                  WHEN q.z / 1000 % 100 < 95 THEN -1 - q.z / 100000 % 3
                  ELSE 1 END AS Abweichung
      FROM ZaehlRoh zr JOIN Zufall q ON q.i = 620000 + 2 * (zr.Zeile - 1) + 1) s ON s.Zeile = z.Zeile
ORDER BY z.Zeile;

-- =====================================================================
-- Indexes on the foreign-key and filter columns.
-- =====================================================================

CREATE INDEX Bestellpositionen_BestellNr ON Bestellpositionen (BestellNr);
CREATE INDEX Bestellpositionen_ArtikelNr ON Bestellpositionen (ArtikelNr);
CREATE INDEX Bestellungen_KundenNr       ON Bestellungen (KundenNr);
CREATE INDEX Bestellungen_MitarbeiterNr  ON Bestellungen (MitarbeiterNr);
CREATE INDEX Bestellungen_Bestelldatum   ON Bestellungen (Bestelldatum);
CREATE INDEX Bestellungen_VersandartNr   ON Bestellungen (VersandartNr);
CREATE INDEX Bestellungen_ZahlungsartNr  ON Bestellungen (ZahlungsartNr);
CREATE INDEX Bestellungen_Status         ON Bestellungen (Status);
CREATE INDEX Kunden_RegionNr             ON Kunden (RegionNr);
CREATE INDEX Artikel_KategorieNr         ON Artikel (KategorieNr);
CREATE INDEX Artikel_LieferantNr         ON Artikel (LieferantNr);
CREATE INDEX Inventurzaehlungen_Bestand  ON Inventurzaehlungen (ArtikelNr, LagerNr);

COMMIT;

VACUUM;
