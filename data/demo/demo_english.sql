-- DemoDB English: a food-service and delicatessen wholesaler based in London.
-- Run with the sqlite3 shell:  sqlite3 -bail "DemoDB English.db3" ".read 'demo_english.sql'"
--
-- All rows are generated deterministically: every "random" choice is taken from
-- a fixed MINSTD linear congruential sequence (temp table RandomStream), so every
-- build yields byte-identical data.  The German demo script has the same structure.

PRAGMA foreign_keys = ON;

BEGIN;

-- =====================================================================
-- Schema.  Declared types are exactly INTEGER, REAL, TEXT, DATE and
-- DATETIME because the program derives its column kinds from them.
-- =====================================================================

CREATE TABLE Regions (
  RegionID   INTEGER PRIMARY KEY,
  RegionName TEXT NOT NULL,
  Country    TEXT
);

CREATE TABLE Categories (
  CategoryID   INTEGER PRIMARY KEY,
  CategoryName TEXT NOT NULL,
  Description  TEXT,
  VATRate      REAL
);

CREATE TABLE Suppliers (
  SupplierID  INTEGER PRIMARY KEY,
  CompanyName TEXT NOT NULL,
  ContactName TEXT,
  Address     TEXT,
  PostalCode  TEXT,
  City        TEXT,
  Country     TEXT,
  Phone       TEXT,
  Fax         TEXT,
  HomePage    TEXT
);

CREATE TABLE Products (
  ProductID     INTEGER PRIMARY KEY,
  ProductName   TEXT NOT NULL,
  CategoryID    INTEGER NOT NULL REFERENCES Categories (CategoryID),
  SupplierID    INTEGER NOT NULL REFERENCES Suppliers (SupplierID),
  PackageSize   TEXT,
  PurchasePrice REAL,
  UnitPrice     REAL,
  ReorderLevel  INTEGER,
  Discontinued  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Employees (
  EmployeeID INTEGER PRIMARY KEY,
  Title      TEXT,
  FirstName  TEXT,
  LastName   TEXT NOT NULL,
  JobTitle   TEXT,
  BirthDate  DATE,
  HireDate   DATE,
  Address    TEXT,
  PostalCode TEXT,
  City       TEXT,
  RegionID   INTEGER REFERENCES Regions (RegionID),
  Phone      TEXT,
  Extension  TEXT,
  ReportsTo  INTEGER REFERENCES Employees (EmployeeID)
);

CREATE TABLE Warehouses (
  WarehouseID   INTEGER PRIMARY KEY,
  WarehouseName TEXT NOT NULL,
  City          TEXT,
  RegionID      INTEGER REFERENCES Regions (RegionID),
  Refrigerated  INTEGER NOT NULL DEFAULT 0
);

-- Stock is kept per product and warehouse: a two-column key.
CREATE TABLE Stock (
  ProductID    INTEGER NOT NULL REFERENCES Products (ProductID),
  WarehouseID  INTEGER NOT NULL REFERENCES Warehouses (WarehouseID),
  UnitsInStock INTEGER,
  BinLocation  TEXT,
  PRIMARY KEY (ProductID, WarehouseID)
);

-- Year-end stocktaking refers to one stock row through both key columns.
CREATE TABLE StockCounts (
  CountID          INTEGER PRIMARY KEY,
  ProductID        INTEGER NOT NULL,
  WarehouseID      INTEGER NOT NULL,
  CountDate        DATE,
  ExpectedQuantity INTEGER,
  CountedQuantity  INTEGER,
  EmployeeID       INTEGER REFERENCES Employees (EmployeeID),
  Remark           TEXT,
  FOREIGN KEY (ProductID, WarehouseID) REFERENCES Stock (ProductID, WarehouseID)
);

CREATE TABLE Customers (
  CustomerID    INTEGER PRIMARY KEY,
  CompanyName   TEXT NOT NULL,
  Title         TEXT,
  FirstName     TEXT,
  LastName      TEXT,
  JobTitle      TEXT,
  Address       TEXT,
  PostalCode    TEXT,
  City          TEXT,
  RegionID      INTEGER REFERENCES Regions (RegionID),
  Country       TEXT,
  Phone         TEXT,
  Fax           TEXT,
  Email         TEXT,
  CustomerSince DATE
);

CREATE TABLE ShippingMethods (
  ShippingMethodID INTEGER PRIMARY KEY,
  MethodName       TEXT NOT NULL,
  Phone            TEXT,
  BaseCharge       REAL
);

-- A plain lookup table: two columns, referenced by Orders only.
CREATE TABLE PaymentMethods (
  PaymentMethodID INTEGER PRIMARY KEY,
  MethodName      TEXT NOT NULL
);

CREATE TABLE Orders (
  OrderID          INTEGER PRIMARY KEY,
  CustomerID       INTEGER NOT NULL REFERENCES Customers (CustomerID),
  EmployeeID       INTEGER REFERENCES Employees (EmployeeID),
  OrderDate        DATETIME NOT NULL,
  ShippedDate      DATE,
  ShippingMethodID INTEGER REFERENCES ShippingMethods (ShippingMethodID),
  PaymentMethodID  INTEGER REFERENCES PaymentMethods (PaymentMethodID),
  Freight          REAL,
  Status           TEXT
);

CREATE TABLE OrderLines (
  OrderLineID INTEGER PRIMARY KEY,
  OrderID     INTEGER NOT NULL REFERENCES Orders (OrderID),
  ProductID   INTEGER NOT NULL REFERENCES Products (ProductID),
  Quantity    INTEGER NOT NULL,
  UnitPrice   REAL NOT NULL,
  Discount    REAL
);

-- =====================================================================
-- Fixed master data.
-- =====================================================================

INSERT INTO Regions (RegionID, RegionName, Country) VALUES
  (1, 'London',          'United Kingdom'),
  (2, 'South East',      'United Kingdom'),
  (3, 'South West',      'United Kingdom'),
  (4, 'Midlands',        'United Kingdom'),
  (5, 'North',           'United Kingdom'),
  (6, 'Scotland',        'United Kingdom'),
  (7, 'East of England', 'United Kingdom');

INSERT INTO Categories (CategoryID, CategoryName, Description, VATRate) VALUES
  (1,  'Beverages',                 'Mineral water, juices, soft drinks and cordials', 0.2),
  (2,  'Wine, Beer & Spirits',      'Wines, sparkling wine, cask ale, cider and spirits', 0.2),
  (3,  'Coffee & Tea',              'Coffee beans, ground coffee, tea and hot chocolate', 0.0),
  (4,  'Confectionery & Biscuits',  'Chocolate, biscuits, sweets and Christmas specialities', 0.2),
  (5,  'Dairy & Cheese',            'Milk, cream, butter, yoghurt and cheese (chilled)', 0.0),
  (6,  'Meat & Charcuterie',        'Fresh meat, sausages, bacon and cooked meats (chilled)', 0.0),
  (7,  'Fish & Seafood',            'Smoked, fresh and frozen fish, shellfish and tinned fish', 0.0),
  (8,  'Tinned Fruit & Vegetables', 'Vegetables, pickles and fruit in tins and jars', 0.0),
  (9,  'Oils, Sauces & Spices',     'Cooking oils, vinegar, mustard, sauces and spices', 0.0),
  (10, 'Pasta, Rice & Flour',       'Pasta, rice, flour, oats and side dishes', 0.0);

INSERT INTO Suppliers (SupplierID, CompanyName, ContactName, Address, PostalCode, City, Country, Phone, Fax, HomePage) VALUES
  (1,  'Glenmoor Springs Ltd',         'Fiona Drummond',      'Glenmoor Road',          'PH1 3RX',  'Perth',             'United Kingdom', '01738 496210',    NULL,              'www.glenmoorsprings.co.uk'),
  (2,  'Orchard Lane Juices',          'Tom Pritchard',       'Orchard Lane',           'HR1 4QP',  'Hereford',          'United Kingdom', '01432 496318',    '01432 496319',    'www.orchardlanejuices.co.uk'),
  (3,  'Weinkellerei Müller-Brück',    'Matthias Kröber',     'Moselweinstraße 7',      '54470',    'Bernkastel-Kues',   'Germany',        '+49 6531 2284',   '+49 6531 2285',   'www.mueller-brueck.de'),
  (4,  'Hartley & Crane Brewery',      'Edward Hartley',      'Station Street',         'DE14 1BX', 'Burton upon Trent', 'United Kingdom', '01283 496540',    NULL,              'www.hartleycrane.co.uk'),
  (5,  'Brightwater Coffee Roasters',  'Amara Okafor',        'Unit 4, Temple Quay',    'BS1 6EA',  'Bristol',           'United Kingdom', '0117 496 0771',   NULL,              'www.brightwatercoffee.co.uk'),
  (6,  'Assam Valley Tea Importers',   'Anil Barua',          '17 Mincing Lane',        'EC3R 7AA', 'London',            'United Kingdom', '020 7946 0325',   '020 7946 0326',   'www.assamvalleytea.co.uk'),
  (7,  'Pennington''s Confectionery',  'Harriet Pennington',  'Coney Street',           'YO1 9QL',  'York',              'United Kingdom', '01904 496233',    '01904 496234',    NULL),
  (8,  'Dales Dairy Co-operative',     'Geoffrey Metcalfe',   'Gayle Lane',             'DL8 3RN',  'Hawes',             'United Kingdom', '01969 496112',    NULL,              'www.dalesdairy.co.uk'),
  (9,  'Fromagerie Lambert S.A.',      'Élise Lambert',       '14, rue du Marché',      'L-1728',   'Luxembourg',        'Luxembourg',     '+352 4722 81',    '+352 4722 82',    'www.fromagerie-lambert.lu'),
  (10, 'Cumbrian Butchers Ltd',        'Alan Tyson',          'Market Place',           'LA9 4TN',  'Kendal',            'United Kingdom', '01539 496870',    '01539 496871',    NULL),
  (11, 'Wolds Farm Meats',             'Rachel Dunning',      'Wold Road',              'YO25 6RR', 'Driffield',         'United Kingdom', '01377 496402',    NULL,              'www.woldsfarmmeats.co.uk'),
  (12, 'Kinloch Smokehouse',           'Callum MacRae',       'North Pier',             'PA34 5QD', 'Oban',              'United Kingdom', '01631 496555',    NULL,              'www.kinlochsmokehouse.co.uk'),
  (13, 'O''Driscoll Seafoods Ltd.',    'Declan O''Driscoll',  'Baltimore Harbour',      'P81 X220', 'Baltimore',         'Ireland',        '+353 28 4960 12', NULL,              'www.odriscollseafoods.ie'),
  (14, 'Fenland Canning Co.',          'Joanne Beckett',      'Cromwell Road',          'PE14 0RG', 'Wisbech',           'United Kingdom', '01945 496300',    '01945 496301',    NULL),
  (15, 'Dell''Orto Alimentari S.r.l.', 'Lorenzo Dell''Orto',  'Via Emilia Est 112',     '43123',    'Parma',             'Italy',          '+39 0521 772310', NULL,              'www.dellorto-alimentari.it'),
  (16, 'Spice Route Trading',          'Vikram Mistry',       'Belgrave Road',          'LE4 5AT',  'Leicester',         'United Kingdom', '0116 496 0457',   '0116 496 0458',   'www.spiceroutetrading.co.uk'),
  (17, 'Stoneground Mills Ltd',        'William Ashby',       'Mill Lane',              'GL7 1YR',  'Cirencester',       'United Kingdom', '01285 496140',    NULL,              NULL),
  (18, 'Pastificio Fratelli D''Angelo','Salvatore D''Angelo', 'Via Gragnano 28',        '80142',    'Napoli',            'Italy',          '+39 081 5543190', '+39 081 5543191', 'www.fratellidangelo.it'),
  (19, 'Metzgerei Schäfer GmbH',       'Günter Schäfer',      'Fleischbrücke 2',        '90403',    'Nürnberg',          'Germany',        '+49 911 22846-0', NULL,              'www.metzgerei-schaefer.de'),
  (20, 'Süßwaren Köhler KG',           'Gabriele Köhler',     'Printenweg 9',           '52066',    'Aachen',            'Germany',        '+49 241 56213-0', '+49 241 56213-50', NULL);

-- Products: category, name, pack size, selling price (GBP) and supplier.  The
-- ProductID follows the order of the list (1..150, fifteen per category).
INSERT INTO Products (CategoryID, ProductName, PackageSize, UnitPrice, SupplierID) VALUES
  (1, 'Still Mineral Water',               '24 x 500 ml',   6.49, 1),
  (1, 'Sparkling Mineral Water',           '24 x 500 ml',   6.49, 1),
  (1, 'Cloudy Apple Juice',                '6 x 1 l',       9.90, 2),
  (1, 'Orange Juice, not from concentrate','6 x 1 l',      11.94, 2),
  (1, 'Elderflower Pressé',                '24 x 275 ml',  18.49, 2),
  (1, 'Traditional Lemonade',              '24 x 330 ml',  14.99, 1),
  (1, 'Cola',                              '24 x 330 ml',  13.49, 1),
  (1, 'Diet Cola',                         '24 x 330 ml',  13.49, 1),
  (1, 'Ginger Ale',                        '24 x 200 ml',  16.90, 1),
  (1, 'Peach Iced Tea',                    '12 x 500 ml',  10.49, 1),
  (1, 'Blackcurrant Cordial',              '6 x 1 l',      12.54, 2),
  (1, 'Red Grape Juice',                   '6 x 1 l',      11.14, 2),
  (1, 'Indian Tonic Water',                '24 x 200 ml',  15.90, 1),
  (1, 'Dandelion & Burdock',               '24 x 330 ml',  14.49, 1),
  (1, 'Organic Elderflower Cordial',       '6 x 500 ml',   19.70, 2),
  (2, 'Riesling Kabinett, Mosel',          '6 x 750 ml',   47.70, 3),
  (2, 'Pinot Noir, Ahr',                   '6 x 750 ml',   62.40, 3),
  (2, 'Sauvignon Blanc, Marlborough',      '6 x 750 ml',   44.70, 3),
  (2, 'Rioja Crianza',                     '6 x 750 ml',   51.90, 3),
  (2, 'Müller-Thurgau, Franken',           '6 x 750 ml',   38.70, 3),
  (2, 'English Sparkling Brut, Sussex',    '6 x 750 ml',  119.40, 3),
  (2, 'Prosecco Frizzante',                '6 x 750 ml',   41.94, 15),
  (2, 'Chianti Classico',                  '6 x 750 ml',   69.90, 15),
  (2, 'Best Bitter',                       '9-gallon cask', 98.00, 4),
  (2, 'Pale Lager',                        '24 x 330 ml',  24.90, 4),
  (2, 'Somerset Cider',                    '20 x 500 ml',  29.90, 4),
  (2, 'London Dry Gin',                    '70 cl',        27.90, 4),
  (2, 'Speyside Single Malt Whisky',       '70 cl',        39.90, 4),
  (2, 'Irish Whiskey',                     '70 cl',        29.90, 4),
  (2, 'Mulled Wine',                       '10 l bag-in-box', 27.90, 3),
  (3, 'Espresso Beans',                    '1 kg',         17.90, 5),
  (3, 'House Blend Coffee Beans',          '1 kg',         15.90, 5),
  (3, 'Filter Coffee, ground',             '500 g',         5.99, 5),
  (3, 'Organic Fairtrade Espresso',        '1 kg',         22.90, 5),
  (3, 'Decaffeinated Coffee',              '500 g',         7.99, 5),
  (3, 'Coffee Pods',                       '100 pcs',      12.49, 5),
  (3, 'English Breakfast Tea',             '300 bags',      8.99, 6),
  (3, 'Earl Grey',                         '100 bags',      4.90, 6),
  (3, 'Assam Leaf Tea',                    '500 g',         9.90, 6),
  (3, 'Darjeeling First Flush',            '250 g',        14.90, 6),
  (3, 'Green Tea Sencha',                  '250 g',        10.90, 6),
  (3, 'Peppermint Infusion',               '100 bags',      4.49, 6),
  (3, 'Chamomile Infusion',                '100 bags',      4.49, 6),
  (3, 'Hot Chocolate',                     '1 kg',         11.49, 5),
  (3, 'Chai Latte Powder',                 '1 kg',         13.90, 5),
  (4, 'Milk Chocolate Bars',               '20 x 100 g',   17.80, 7),
  (4, 'Dark Chocolate 70 %',               '20 x 100 g',   21.80, 7),
  (4, 'Chocolate Hazelnut Spread',         '1 kg',          8.49, 7),
  (4, 'All-butter Shortbread Fingers',     '12 x 150 g',   16.68, 7),
  (4, 'Mince Pies',                        '12 x 6 pcs',   23.88, 7),
  (4, 'Nürnberger Lebkuchen',              '10 x 200 g',   29.90, 20),
  (4, 'Christmas Pudding',                 '6 x 907 g',    41.94, 7),
  (4, 'Christmas Stollen',                 '6 x 750 g',    35.94, 20),
  (4, 'Wine Gums',                         '3 kg',         13.90, 7),
  (4, 'Liquorice Allsorts',                '2 kg',         12.90, 7),
  (4, 'Marzipan Fruits',                   '12 x 200 g',   26.28, 20),
  (4, 'Gingerbread Men',                   '24 pcs',       11.90, 7),
  (4, 'Wafer Rolls',                       '24 x 100 g',   17.52, 20),
  (4, 'Biscuit Selection',                 '2 kg',         15.90, 7),
  (4, 'Ice Cream Wafers',                  '360 pcs',      10.90, 7),
  (5, 'Whole Milk',                        '6 x 4 pints',  12.90, 8),
  (5, 'Semi-skimmed Milk',                 '6 x 4 pints',  11.90, 8),
  (5, 'Double Cream',                      '6 x 1 l',      27.90, 8),
  (5, 'Salted Butter',                     '40 x 250 g',   79.60, 8),
  (5, 'Crème Fraîche',                     '6 x 1 kg',     26.94, 9),
  (5, 'Greek-style Yoghurt',               '6 x 1 kg',     14.94, 8),
  (5, 'Clotted Cream',                     '12 x 227 g',   29.88, 8),
  (5, 'Mature Cheddar',                    '5 kg block',   42.50, 8),
  (5, 'Red Leicester',                     '2.5 kg',       21.90, 8),
  (5, 'Blue Stilton',                      '2.2 kg',       34.90, 8),
  (5, 'Wensleydale',                       '2 kg',         22.90, 8),
  (5, 'Brie de Meaux',                     '1 kg',         16.90, 9),
  (5, 'Parmigiano Reggiano',               '1 kg',         22.90, 15),
  (5, 'Buffalo Mozzarella',                '10 x 125 g',   13.90, 15),
  (5, 'Feta',                              '2 kg',         14.90, 9),
  (6, 'Rump Steak',                        '2 kg',         49.80, 10),
  (6, 'Pork Shoulder',                     '2.5 kg',       19.75, 11),
  (6, 'Chicken Breast Fillets',            '2.5 kg',       22.45, 11),
  (6, 'Minced Beef',                       '2 kg',         16.80, 10),
  (6, 'Cumberland Sausages',               '40 pcs',       17.90, 10),
  (6, 'Thüringer Bratwurst',               '20 pcs',       15.90, 19),
  (6, 'Back Bacon',                        '2 kg',         18.80, 11),
  (6, 'Gammon Joint',                      '2 kg',         17.90, 11),
  (6, 'Black Pudding',                     '1 kg',          8.90, 10),
  (6, 'Roast Ham, sliced',                 '1.5 kg',       17.85, 11),
  (6, 'Salami Milano',                     '1 kg',         16.90, 15),
  (6, 'Smoked Turkey Breast',              '1 kg',         18.90, 11),
  (6, 'Pork Pies',                         '12 pcs',       14.40, 10),
  (6, 'Scotch Eggs',                       '12 pcs',       13.20, 10),
  (6, 'Nürnberger Rostbratwürstchen',      '40 pcs',       17.90, 19),
  (7, 'Scottish Smoked Salmon',            '1 kg',         36.90, 12),
  (7, 'Kippers',                           '2 kg',         17.90, 12),
  (7, 'Cod Fillets',                       '2.5 kg',       39.75, 13),
  (7, 'Haddock Fillets',                   '2.5 kg',       37.25, 13),
  (7, 'Smoked Mackerel Fillets',           '1 kg',         13.90, 12),
  (7, 'Tuna Chunks in Sunflower Oil',      '12 x 185 g',   19.88, 13),
  (7, 'Hake Fillets',                      '5 kg',         42.50, 13),
  (7, 'King Prawns',                       '1 kg',         22.90, 13),
  (7, 'Rope-grown Mussels',                '2 kg',         10.80, 13),
  (7, 'Whitby Scampi',                     '2 kg',         24.90, 12),
  (7, 'Dressed Crab',                      '12 x 100 g',   35.40, 13),
  (7, 'Sardines in Olive Oil',             '24 x 120 g',   26.40, 13),
  (7, 'Rollmops',                          '2.5 kg',       17.90, 12),
  (7, 'Fish Fingers',                      '3 kg',         16.90, 13),
  (7, 'Salmon Fillets',                    '1.5 kg',       31.35, 12),
  (8, 'Baked Beans',                       '6 x 2.62 kg',  17.94, 14),
  (8, 'Garden Peas',                       '6 x 800 g',     6.54, 14),
  (8, 'Mushy Peas',                        '6 x 800 g',     6.90, 14),
  (8, 'Chopped Tomatoes',                  '6 x 2.5 kg',   16.80, 15),
  (8, 'Red Kidney Beans',                  '6 x 800 g',     6.90, 14),
  (8, 'Sweetcorn',                         '6 x 800 g',     7.14, 14),
  (8, 'Sliced Mushrooms',                  '6 x 800 g',    10.54, 14),
  (8, 'Pickled Onions',                    '6 x 1 kg',     14.34, 14),
  (8, 'Piccalilli',                        '6 x 1 kg',     16.74, 14),
  (8, 'Peach Halves in Syrup',             '6 x 820 g',    11.94, 14),
  (8, 'Apple Sauce',                       '6 x 720 ml',    8.34, 2),
  (8, 'Sliced Beetroot',                   '6 x 720 ml',    7.14, 14),
  (8, 'Mandarin Segments',                 '6 x 820 g',    10.74, 14),
  (8, 'Pineapple Rings',                   '6 x 820 g',    11.34, 14),
  (8, 'Sauerkraut',                        '3 x 2.5 kg',   10.90, 14),
  (9, 'Extra Virgin Olive Oil',            '5 l',          38.90, 15),
  (9, 'Rapeseed Oil',                      '10 l',         18.90, 17),
  (9, 'Sunflower Oil',                     '10 l',         17.90, 17),
  (9, 'Balsamic Vinegar of Modena',        '5 l',          22.90, 15),
  (9, 'Malt Vinegar',                      '4 x 5 l',      15.90, 14),
  (9, 'English Mustard',                   '6 x 1 kg',     13.94, 16),
  (9, 'Tomato Ketchup',                    '6 x 1 kg',     11.54, 16),
  (9, 'Mayonnaise',                        '5 kg',         15.90, 16),
  (9, 'Brown Sauce',                       '6 x 1 kg',     12.54, 16),
  (9, 'Worcestershire Sauce',              '6 x 568 ml',   14.94, 16),
  (9, 'Sea Salt Flakes',                   '10 x 1 kg',    12.90, 16),
  (9, 'Black Pepper, ground',              '1 kg',         17.90, 16),
  (9, 'Medium Curry Powder',               '1 kg',         11.90, 16),
  (9, 'Mixed Herbs',                       '250 g',         6.90, 16),
  (9, 'Vegetable Stock Powder',            '2 kg',         13.90, 16),
  (10, 'Spaghetti',                        '12 x 500 g',    9.48, 18),
  (10, 'Penne Rigate',                     '12 x 500 g',    9.48, 18),
  (10, 'Egg Tagliatelle',                  '12 x 500 g',   13.08, 18),
  (10, 'Lasagne Sheets',                   '10 x 500 g',   12.90, 18),
  (10, 'Fusilli',                          '12 x 500 g',    9.48, 18),
  (10, 'Basmati Rice',                     '5 kg',         12.90, 16),
  (10, 'Arborio Risotto Rice',             '10 x 1 kg',    24.90, 18),
  (10, 'Long Grain Rice',                  '10 kg',        16.90, 16),
  (10, 'Plain Flour',                      '16 kg',        11.90, 17),
  (10, 'Self-raising Flour',               '16 kg',        12.90, 17),
  (10, 'Strong White Bread Flour',         '16 kg',        13.90, 17),
  (10, 'Wholemeal Flour',                  '16 kg',        13.50, 17),
  (10, 'Porridge Oats',                    '10 x 1 kg',    12.90, 17),
  (10, 'Couscous',                         '5 kg',         11.90, 16),
  (10, 'Instant Mashed Potato',            '5 kg',         21.90, 17);

-- Purchase price, reorder level and the discontinued flag follow from the
-- product number and price, so they need not be listed by hand.
UPDATE Products SET
  PurchasePrice = round(UnitPrice * (55 + (ProductID * 37) % 20) / 100.0, 2),
  ReorderLevel  = CASE WHEN UnitPrice >= 30 THEN 5 + (ProductID * 7) % 11
                       WHEN UnitPrice >= 12 THEN 10 + (ProductID * 7) % 21
                       ELSE 20 + (ProductID * 7) % 41 END,
  Discontinued  = CASE WHEN ProductID IN (9, 35, 58, 87, 116) THEN 1 ELSE 0 END;

INSERT INTO ShippingMethods (ShippingMethodID, MethodName, Phone, BaseCharge) VALUES
  (1, 'Standard Parcel',                '0800 496 0100', 5.90),
  (2, 'Next-Day Express',               '0800 496 0200', 12.90),
  (3, 'Pallet Freight (Hartley Haulage)', '0121 496 0300', 25.00),
  (4, 'Chilled Van (O''Keefe Cold Chain)', '020 7946 0410', 16.90),
  (5, 'Collection by Customer',         NULL,            0.00);

INSERT INTO PaymentMethods (PaymentMethodID, MethodName) VALUES
  (1, 'Invoice (30 days)'),
  (2, 'Direct Debit'),
  (3, 'Prepayment'),
  (4, 'Credit Card'),
  (5, 'PayPal'),
  (6, 'Cash on Delivery');

INSERT INTO Employees (EmployeeID, Title, FirstName, LastName, JobTitle, BirthDate, HireDate,
                       Address, PostalCode, City, RegionID, Phone, Extension, ReportsTo) VALUES
  (1,  'Ms', 'Margaret', 'Whitfield',  'Managing Director',                    '1965-04-12', '2003-01-06', '14 Belsize Avenue',     'NW3 4AU',  'London',     1,    '020 7946 0000', '100', NULL),
  (2,  'Mr', 'Duncan',   'McAllister', 'Sales Director North & Scotland',     '1970-09-03', '2007-05-01', '22 Palatine Road',      'M20 3JA',  'Manchester', 5,    '020 7946 0000', '200', 1),
  (3,  'Ms', 'Priya',    'Raman',      'Sales Director South & Midlands',     '1978-02-21', '2010-03-01', '8 Elm Park Gardens',    'SW10 9NY', 'London',     1,    '020 7946 0000', '300', 1),
  (4,  'Mr', 'Gareth',   'Lloyd',      'Head of Purchasing & Logistics',      '1967-11-30', '2005-08-15', '41 Acton Lane',         'NW10 7NS', 'London',     1,    '020 7946 0000', '400', 1),
  (5,  'Mr', 'Oliver',   'Bennett',    'Sales Representative London',         '1986-06-17', '2013-02-01', '3 Lordship Lane',       'SE22 8HU', 'London',     1,    '020 7946 0000', '311', 3),
  (6,  'Ms', 'Charlotte','Hughes',     'Sales Representative South East',     '1983-01-08', '2012-09-03', '17 Ditchling Rise',     'BN1 4QL',  'Brighton',   2,    '020 7946 0000', '321', 3),
  (7,  'Mr', 'Tomás',    'O''Reilly',  'Sales Representative South West',     '1989-12-02', '2016-04-01', '5 Cotham Hill',         'BS6 6LA',  'Bristol',    3,    '020 7946 0000', '331', 3),
  (8,  'Mr', 'Rajesh',   'Patel',      'Sales Representative Midlands',       '1980-03-25', '2011-06-01', '90 Hagley Road',        'B16 8LU',  'Birmingham', 4,    '020 7946 0000', '341', 3),
  (9,  'Ms', 'Emma',     'Clarke',     'Sales Representative North',          '1985-07-14', '2014-10-01', '12 Headingley Lane',    'LS6 2AS',  'Leeds',      5,    '020 7946 0000', '211', 2),
  (10, 'Mr', 'Liam',     'Gallacher',  'Sales Representative North',          '1995-05-29', '2022-03-01', '64 Jesmond Road',       'NE2 1NL',  'Newcastle upon Tyne', 5, '020 7946 0000', '212', 2),
  (11, 'Ms', 'Fiona',    'MacLeod',    'Sales Representative Scotland',       '1982-10-11', '2012-01-16', '7 Marchmont Crescent',  'EH9 1HN',  'Edinburgh',  6,    '020 7946 0000', '221', 2),
  (12, 'Mr', 'Jürgen',   'Hoffmann',   'Sales Representative East of England','1976-08-06', '2009-01-15', '31 Mill Road',          'CB1 2AD',  'Cambridge',  7,    '020 7946 0000', '351', 3),
  (13, 'Ms', 'Sinéad',   'O''Brien',   'Export Sales',                        '1987-12-19', '2015-07-01', '2 Queen''s Gate Mews',  'SW7 5QJ',  'London',     NULL, '020 7946 0000', '500', 1),
  (14, 'Mr', 'Stuart',   'Grant',      'Warehouse Manager',                   '1974-03-03', '2006-04-03', '19 Western Avenue',     'W3 0RZ',   'London',     1,    '020 7946 0000', '410', 4),
  (15, 'Ms', 'Zoë',      'Kowalski',   'Warehouse Operative',                 '1996-09-09', '2021-04-01', '56 Uxbridge Road',      'W12 8LR',  'London',     1,    '020 7946 0000', '411', 14),
  (16, 'Ms', 'Hannah',   'Brooks',     'Inside Sales',                        '1984-04-04', '2010-11-01', '11 St John''s Hill',    'SW11 1TT', 'London',     1,    '020 7946 0000', '360', 3);

INSERT INTO Warehouses (WarehouseID, WarehouseName, City, RegionID, Refrigerated) VALUES
  (1, 'Central Warehouse Park Royal', 'London',     1, 0),
  (2, 'Cold Store Park Royal',        'London',     1, 1),
  (3, 'Warehouse Trafford Park',      'Manchester', 5, 1),
  (4, 'Warehouse Livingston',         'Livingston', 6, 0);

-- =====================================================================
-- Generator helpers (temp tables; they are not part of the database file).
-- =====================================================================

-- One fixed stream of pseudo-random numbers: MINSTD z(i) = z(i-1) * 48271 mod (2^31 - 1).
-- Index ranges: orders 1..125000, order lines 200001..550000,
-- customers 600001..604000, stock 610001..612000, stocktaking 620001..630000.
CREATE TEMP TABLE RandomStream (i INTEGER PRIMARY KEY, z INTEGER NOT NULL);
WITH RECURSIVE s(i, z) AS (
  SELECT 1, 20200102 * 48271 % 2147483647
  UNION ALL
  SELECT i + 1, z * 48271 % 2147483647 FROM s WHERE i < 630000)
INSERT INTO RandomStream SELECT i, z FROM s;

-- Splits 'a|b|c' lists into numbered rows (Nr counts from 0 within a list).
CREATE TEMP TABLE Lists (Kind TEXT, Grp TEXT, Part TEXT, List TEXT);
CREATE TEMP TABLE Items (Kind TEXT, Grp TEXT, Part TEXT, Nr INTEGER, Value TEXT);

-- Seasonal patterns in percent for the twelve months.
INSERT INTO Lists VALUES
  ('season', '0', '', '100|100|100|100|100|100|100|100|100|100|100|100'),  -- steady
  ('season', '1', '', '70|75|85|100|120|140|150|145|115|90|75|80'),        -- summer (drinks, barbecue)
  ('season', '2', '', '110|90|80|70|60|55|55|60|80|110|160|200'),          -- winter and Christmas
  ('season', '3', '', '115|110|100|90|85|80|80|85|95|105|115|125'),        -- mild winter
  ('season', 'X', '', '5|0|0|0|0|0|0|0|60|150|300|250');                   -- Christmas-only products

-- Name material for customers.  The groups are language areas of the
-- customer's country; company names are formed from a pattern and a surname.
INSERT INTO Lists VALUES
  ('surname', 'de', '', 'Müller|Schmidt|Schneider|Fischer|Weber|Meyer|Wagner|Becker|Schulz|Hoffmann|Schäfer|Koch|Bauer|Richter|Klein|Wolf|Schröder|Neumann|Schwarz|Zimmermann|Braun|Krüger|Hartmann|Lange|Schmitt|Werner|Schmitz|Krause|Meier|Lehmann|Köhler|Herrmann|König|Walter|Huber|Kaiser|Fuchs|Peters|Scholz|Möller|Weiß|Jung|Hahn|Vogel|Keller|Günther|Berger|Winkler|Roth|Lorenz|Baumann|Böhm|Krämer|Jäger|Sommer|Groß|Brandt|Haas|Kühn|Pfeiffer|Gößwein'),
  ('surname', 'en', '', 'Smith|Jones|Williams|Taylor|Brown|Davies|Evans|Wilson|Thomas|Johnson|Roberts|Robinson|Thompson|Wright|Walker|White|Edwards|Hughes|Green|Hall|Lewis|Harris|Clarke|Patel|Jackson|Wood|Turner|Martin|Cooper|Hill|Ward|Morris|Moore|Clark|Lee|King|Baker|Harrison|Morgan|Allen|James|Scott|Phillips|Watson|Davis|Parker|Price|Bennett|Young|Griffiths|Mitchell|Kelly|Cook|Carter|Richardson|Bailey|Collins|O''Brien|O''Neill|D''Arcy|MacDonald'),
  ('surname', 'it', '', 'Rossi|Bianchi|Esposito|Romano|Colombo|Ricci|Marino|Greco|D''Angelo|Conti|De Luca'),
  ('surname', 'nl', '', 'de Vries|Jansen|van Dijk|Bakker|Visser|Smit|Meijer|de Boer|van den Berg'),
  ('surname', 'fr', '', 'Dubois|Lambert|Bernard|Leroy|Moreau|Fontaine|Schmit|Muller|D''Amour'),
  ('firstname', 'de', 'F', 'Anna|Katrin|Sabine|Julia|Petra|Claudia|Sandra|Nicole|Birgit|Monika|Ute|Sarah|Lea|Sophie|Hannah|Jördis|Gülsen|Bärbel'),
  ('firstname', 'de', 'M', 'Thomas|Michael|Stefan|Andreas|Markus|Jürgen|Frank|Uwe|Jörg|Klaus|Matthias|Tobias|Jonas|Lukas|Florian|Björn|Mehmet|Sönke'),
  ('firstname', 'en', 'F', 'Emma|Olivia|Sophie|Charlotte|Emily|Jessica|Hannah|Lucy|Grace|Chloe|Siobhan|Zoë'),
  ('firstname', 'en', 'M', 'James|Oliver|Jack|Harry|George|Thomas|William|Daniel|Samuel|Liam|Seán|Rhys'),
  ('firstname', 'it', 'F', 'Giulia|Francesca|Chiara|Sofia'),
  ('firstname', 'it', 'M', 'Marco|Luca|Alessandro|Matteo'),
  ('firstname', 'nl', 'F', 'Sanne|Femke|Lotte'),
  ('firstname', 'nl', 'M', 'Daan|Thijs|Bram'),
  ('firstname', 'fr', 'F', 'Marie|Camille|Élodie'),
  ('firstname', 'fr', 'M', 'Luc|Julien|Nicolas'),
  ('pattern', 'de', '', 'Bäckerei {N}|Metzgerei {N}|Feinkost {N}|Gasthaus {N}|Hotel {N}|{N} Gastronomie GmbH|{N} & Söhne KG|Getränkehandel {N}|Café {N}|Konditorei {N}|{N} Catering GmbH|Weinhandlung {N}|Hofladen {N}|Landgasthof {N}|Biomarkt {N}|Brauhaus {N}|Kantinenservice {N} GmbH'),
  ('pattern', 'en', '', '{N}''s Deli|{N} & Sons Ltd|The {N} Arms|{N} Catering Ltd|{N}''s Bakery|{N} Fine Foods|{N} House Hotel|{N} Wine Merchants|{N}''s Kitchen|{N} Tea Rooms|{N} Farm Shop|The {N} Inn|{N} Brothers Butchers|Café {N}|{N} Brasserie|{N} Food Hall|{N} Hospitality Ltd'),
  ('pattern', 'it', '', 'Trattoria {N}|Ristorante {N}|Alimentari {N}|Pasticceria {N}|Enoteca {N}|Pizzeria {N}|Gastronomia {N} S.r.l.'),
  ('pattern', 'nl', '', 'Delicatessen {N}|{N} Horeca B.V.|Eetcafé {N}|Bakkerij {N}|Slagerij {N}'),
  ('pattern', 'fr', '', 'Épicerie {N}|Brasserie {N}|{N} & Fils S.A.|Boulangerie {N}|Chez {N}'),
  ('street', 'de', '', 'Hauptstraße|Bahnhofstraße|Schillerstraße|Goethestraße|Am Markt|Lindenallee|Kirchweg|Industriestraße|Gartenstraße|Mühlenweg|Königstraße|Rosenstraße|Friedrich-Ebert-Straße|Am Hafen|Weinbergweg|Schloßstraße|Große Bleiche|Marktplatz|Dorfstraße|Gewerbering|Kaiserstraße|Brückenstraße|Am Rathaus|Poststraße|Wiesenweg'),
  ('street', 'en', '', 'High Street|Church Lane|King''s Road|Station Road|Victoria Street|Mill Lane|Queen''s Parade|Market Square|Park Road|London Road|Bridge Street|St Mary''s Walk|The Green|Castle Street|Harbour Road|Chapel Street|North Parade|Grafton Street'),
  ('street', 'it', '', 'Via Roma|Via Garibaldi|Piazza delle Erbe|Via dell''Indipendenza|Corso Vittorio Emanuele|Via Mazzini'),
  ('street', 'nl', '', 'Prinsengracht|Herengracht|Kalverstraat|Meir|Damrak|Lange Nieuwstraat'),
  ('street', 'fr', '', 'rue de la Paix|rue Victor Hugo|avenue de la Liberté|Grand-Rue|place d''Armes|rue du Marché');

-- Contact job titles (same for both genders in English).
INSERT INTO Lists VALUES
  ('jobtitle', '', 'M', 'Owner|Managing Director|Purchasing Manager|Head Chef|Store Manager|Operations Manager|Buyer|Food & Beverage Manager'),
  ('jobtitle', '', 'F', 'Owner|Managing Director|Purchasing Manager|Head Chef|Store Manager|Operations Manager|Buyer|Food & Beverage Manager');

WITH RECURSIVE s(Kind, Grp, Part, Nr, Value, Rest) AS (
  SELECT Kind, Grp, Part, -1, NULL, List || '|' FROM Lists
  UNION ALL
  SELECT Kind, Grp, Part, Nr + 1, substr(Rest, 1, instr(Rest, '|') - 1), substr(Rest, instr(Rest, '|') + 1)
  FROM s WHERE Rest <> '')
INSERT INTO Items SELECT Kind, Grp, Part, Nr, Value FROM s WHERE Nr >= 0;

-- First names of both genders numbered together per group.
CREATE TEMP TABLE FirstNames AS
  SELECT Grp, row_number() OVER (PARTITION BY Grp ORDER BY Part, Nr) - 1 AS Nr, Value AS Name, Part AS Gender
  FROM Items WHERE Kind = 'firstname';
CREATE TEMP TABLE GroupSizes AS
  SELECT Grp,
         (SELECT count(*) FROM Items e WHERE e.Kind = 'surname' AND e.Grp = g.Grp) AS Surnames,
         (SELECT count(*) FROM FirstNames v WHERE v.Grp = g.Grp) AS FirstNames,
         (SELECT count(*) FROM Items e WHERE e.Kind = 'pattern' AND e.Grp = g.Grp) AS Patterns,
         (SELECT count(*) FROM Items e WHERE e.Kind = 'street' AND e.Grp = g.Grp) AS Streets
  FROM (SELECT DISTINCT Grp FROM Items WHERE Kind = 'surname') g;

-- Cities of the customers: country, sales region (NULL abroad), postcode parts,
-- dialling code, mail domain, name group and a weight for how many customers live there.
-- UK postcodes are prefix + district (Base .. Base+Span-1) + inward code
-- (digit and two of the letters allowed there).
CREATE TEMP TABLE Cities (
  CityNr INTEGER PRIMARY KEY, City TEXT, Country TEXT, RegionID INTEGER,
  CodePrefix TEXT, CodeBase INTEGER, CodeSpan INTEGER, DialCode TEXT, Tld TEXT, Grp TEXT, Weight INTEGER, Cum INTEGER);
INSERT INTO Cities (City, Country, RegionID, CodePrefix, CodeBase, CodeSpan, DialCode, Tld, Grp, Weight) VALUES
  ('London',              'United Kingdom', 1, 'SE', 1,  28, '020',   'co.uk', 'en', 36),
  ('London',              'United Kingdom', 1, 'N',  1,  22, '020',   'co.uk', 'en', 34),
  ('Brighton',            'United Kingdom', 2, 'BN', 1,  3,  '01273', 'co.uk', 'en', 10),
  ('Oxford',              'United Kingdom', 2, 'OX', 1,  4,  '01865', 'co.uk', 'en', 10),
  ('Reading',             'United Kingdom', 2, 'RG', 1,  6,  '0118',  'co.uk', 'en', 9),
  ('Canterbury',          'United Kingdom', 2, 'CT', 1,  2,  '01227', 'co.uk', 'en', 6),
  ('Guildford',           'United Kingdom', 2, 'GU', 1,  5,  '01483', 'co.uk', 'en', 6),
  ('Bristol',             'United Kingdom', 3, 'BS', 1,  16, '0117',  'co.uk', 'en', 16),
  ('Bath',                'United Kingdom', 3, 'BA', 1,  2,  '01225', 'co.uk', 'en', 8),
  ('Exeter',              'United Kingdom', 3, 'EX', 1,  4,  '01392', 'co.uk', 'en', 7),
  ('Plymouth',            'United Kingdom', 3, 'PL', 1,  9,  '01752', 'co.uk', 'en', 6),
  ('Penzance',            'United Kingdom', 3, 'TR', 18, 3,  '01736', 'co.uk', 'en', 3),
  ('Birmingham',          'United Kingdom', 4, 'B',  1,  40, '0121',  'co.uk', 'en', 22),
  ('Nottingham',          'United Kingdom', 4, 'NG', 1,  9,  '0115',  'co.uk', 'en', 10),
  ('Leicester',           'United Kingdom', 4, 'LE', 1,  5,  '0116',  'co.uk', 'en', 9),
  ('Coventry',            'United Kingdom', 4, 'CV', 1,  6,  '024',   'co.uk', 'en', 6),
  ('Stratford-upon-Avon', 'United Kingdom', 4, 'CV', 37, 1,  '01789', 'co.uk', 'en', 4),
  ('Manchester',          'United Kingdom', 5, 'M',  1,  20, '0161',  'co.uk', 'en', 22),
  ('Leeds',               'United Kingdom', 5, 'LS', 1,  17, '0113',  'co.uk', 'en', 14),
  ('Liverpool',           'United Kingdom', 5, 'L',  1,  25, '0151',  'co.uk', 'en', 14),
  ('Newcastle upon Tyne', 'United Kingdom', 5, 'NE', 1,  7,  '0191',  'co.uk', 'en', 10),
  ('York',                'United Kingdom', 5, 'YO', 1,  31, '01904', 'co.uk', 'en', 8),
  ('Sheffield',           'United Kingdom', 5, 'S',  1,  11, '0114',  'co.uk', 'en', 9),
  ('Edinburgh',           'United Kingdom', 6, 'EH', 1,  17, '0131',  'co.uk', 'en', 16),
  ('Glasgow',             'United Kingdom', 6, 'G',  1,  40, '0141',  'co.uk', 'en', 16),
  ('Aberdeen',            'United Kingdom', 6, 'AB', 10, 7,  '01224', 'co.uk', 'en', 6),
  ('Dundee',              'United Kingdom', 6, 'DD', 1,  5,  '01382', 'co.uk', 'en', 4),
  ('St Andrews',          'United Kingdom', 6, 'KY', 16, 1,  '01334', 'co.uk', 'en', 3),
  ('Cambridge',           'United Kingdom', 7, 'CB', 1,  5,  '01223', 'co.uk', 'en', 9),
  ('Norwich',             'United Kingdom', 7, 'NR', 1,  8,  '01603', 'co.uk', 'en', 8),
  ('King''s Lynn',        'United Kingdom', 7, 'PE', 30, 5,  '01553', 'co.uk', 'en', 4),
  ('Ipswich',             'United Kingdom', 7, 'IP', 1,  4,  '01473', 'co.uk', 'en', 5),
  ('Dublin',              'Ireland',     NULL, 'D0', 1,  8,   '+353 1',  'ie', 'en', 6),
  ('Cork',                'Ireland',     NULL, 'T',  12, 1,   '+353 21', 'ie', 'en', 3),
  ('Galway',              'Ireland',     NULL, 'H',  91, 1,   '+353 91', 'ie', 'en', 3),
  ('Köln',                'Germany',     NULL, '',   50667, 450, '+49 221', 'de', 'de', 3),
  ('Düsseldorf',          'Germany',     NULL, '',   40210, 420, '+49 211', 'de', 'de', 3),
  ('München',             'Germany',     NULL, '',   80331, 700, '+49 89',  'de', 'de', 2),
  ('Wien',                'Austria',     NULL, '',   1010, 230,  '+43 1',   'at', 'de', 2),
  ('Amsterdam',           'Netherlands', NULL, '',   1011, 100,  '+31 20',  'nl', 'nl', 3),
  ('Paris',               'France',      NULL, '',   75001, 20,  '+33 1',   'fr', 'fr', 3),
  ('Lyon',                'France',      NULL, '',   69001, 9,   '+33 4',   'fr', 'fr', 2),
  ('Milano',              'Italy',       NULL, '',   20121, 40,  '+39 02',  'it', 'it', 2),
  ('Bologna',             'Italy',       NULL, '',   40121, 20,  '+39 051', 'it', 'it', 2),
  ('Luxembourg',          'Luxembourg',  NULL, '',   1110, 900,  '+352',    'lu', 'fr', 1);
UPDATE Cities SET Cum = (SELECT sum(c2.Weight) FROM Cities c2 WHERE c2.CityNr <= Cities.CityNr);

-- Four customers are placed by hand so that well-known demo names exist;
-- their numbers belong to regular, long-standing customers (see CustomerRank below).
CREATE TEMP TABLE SpecialCustomers (CustomerID INTEGER PRIMARY KEY, City TEXT, CompanyName TEXT, Title TEXT, FirstName TEXT, LastName TEXT);
INSERT INTO SpecialCustomers VALUES
  (12,  'Köln',     'Bäckerei Schäfer',        'Ms', 'Ursula',   'Schäfer'),
  (371, 'Bologna',  'Trattoria dell''Arte',     'Ms', 'Giulia',   'Esposito'),
  (426, 'Dublin',   'O''Brien''s Irish Pub',    'Mr', 'Seán',     'O''Brien'),
  (221, 'Penzance', 'Land''s End Trading Ltd',  'Mr', 'Tristan',  'Penrose');

-- Transliteration for e-mail domains; legal forms are dropped first.
CREATE TEMP TABLE Transliteration (Nr INTEGER PRIMARY KEY, Src TEXT, Dst TEXT);
INSERT INTO Transliteration (Src, Dst) VALUES
  (' gmbh', ''), (' kg', ''), (' ltd', ''), (' s.r.l.', ''), (' b.v.', ''), (' s.a.', ''), (' eg', ''),
  ('ä', 'ae'), ('ö', 'oe'), ('ü', 'ue'), ('Ä', 'ae'), ('Ö', 'oe'), ('Ü', 'ue'), ('ß', 'ss'),
  ('é', 'e'), ('É', 'e'), ('è', 'e'), ('á', 'a'), ('ë', 'e'), ('ı', 'i'), ('ş', 's'),
  (' & ', '-'), ('&', ''), ('''', ''), ('.', ''), (',', ''), (' ', '-');

-- =====================================================================
-- Customers.
-- =====================================================================

CREATE TEMP TABLE CustomerBase AS
WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 500),
tot AS (SELECT max(Cum) AS Total FROM Cities)
SELECT k.k AS CustomerID,
       COALESCE((SELECT c.CityNr FROM SpecialCustomers sc JOIN Cities c ON c.City = sc.City WHERE sc.CustomerID = k.k),
                (SELECT c.CityNr FROM Cities c WHERE c.Cum > r1.z % tot.Total ORDER BY c.Cum LIMIT 1)) AS CityNr,
       r2.z AS c2, r3.z AS c3, r4.z AS c4, r5.z AS c5, r6.z AS c6, r7.z AS c7, r8.z AS c8
FROM k, tot
JOIN RandomStream r1 ON r1.i = 600000 + 8 * (k.k - 1) + 1
JOIN RandomStream r2 ON r2.i = 600000 + 8 * (k.k - 1) + 2
JOIN RandomStream r3 ON r3.i = 600000 + 8 * (k.k - 1) + 3
JOIN RandomStream r4 ON r4.i = 600000 + 8 * (k.k - 1) + 4
JOIN RandomStream r5 ON r5.i = 600000 + 8 * (k.k - 1) + 5
JOIN RandomStream r6 ON r6.i = 600000 + 8 * (k.k - 1) + 6
JOIN RandomStream r7 ON r7.i = 600000 + 8 * (k.k - 1) + 7
JOIN RandomStream r8 ON r8.i = 600000 + 8 * (k.k - 1) + 8;

-- g numbers the customers within their name group in a shuffled order; surname
-- index g mod S and pattern index g mod P use coprime moduli, so company names never repeat.
CREATE TEMP TABLE CustomerRaw AS
SELECT b.*, c.City, c.Country, c.RegionID, c.CodePrefix, c.CodeBase, c.CodeSpan, c.DialCode, c.Tld, c.Grp,
       row_number() OVER (PARTITION BY c.Grp ORDER BY b.c4 / 1000, b.CustomerID) - 1 AS g
FROM CustomerBase b JOIN Cities c ON c.CityNr = b.CityNr;

CREATE TEMP TABLE CustomerText AS
SELECT r.CustomerID,
       replace(m.Value, '{N}', fn.Value) AS CompanyName,
       v.Name AS FirstName, v.Gender,
       CASE WHEN r.c4 % 2 = 0 THEN fn.Value ELSE cn.Value END AS LastName,
       p.Value AS JobTitle,
       CASE WHEN r.Grp IN ('en', 'fr')
            THEN (1 + r.c6 % 140) || ' ' || st.Value
            ELSE st.Value || ' ' || (1 + r.c6 % 140) || CASE WHEN r.c6 / 140 % 15 = 0 THEN 'a' ELSE '' END END AS Address,
       CASE r.Country
         WHEN 'United Kingdom' THEN printf('%s%d %d%s%s', r.CodePrefix, r.CodeBase + r.c7 % r.CodeSpan, r.c7 / 100 % 10, substr('ABDEFGHJLNPQRSTUWXYZ', 1 + r.c7 / 1000 % 20, 1), substr('ABDEFGHJLNPQRSTUWXYZ', 1 + r.c7 / 20000 % 20, 1))
         WHEN 'Ireland'     THEN printf('%s%d %s%03d', r.CodePrefix, r.CodeBase + r.c7 % r.CodeSpan, char(65 + r.c7 / 1000 % 26), r.c7 / 26000 % 1000)
         WHEN 'Netherlands' THEN printf('%04d %s%s', r.CodeBase + r.c7 % r.CodeSpan, char(65 + r.c7 / 1000 % 26), char(65 + r.c7 / 26000 % 26))
         WHEN 'Luxembourg'  THEN printf('L-%04d', r.CodeBase + r.c7 % r.CodeSpan)
         WHEN 'Austria'     THEN printf('%04d', r.CodeBase + r.c7 % r.CodeSpan)
         ELSE printf('%05d', r.CodeBase + r.c7 % r.CodeSpan) END AS PostalCode,
       r.c8,
       r.c2
FROM CustomerRaw r
JOIN GroupSizes gs ON gs.Grp = r.Grp
JOIN Items m  ON m.Kind = 'pattern'  AND m.Grp = r.Grp  AND m.Nr  = r.g % gs.Patterns
JOIN Items fn ON fn.Kind = 'surname' AND fn.Grp = r.Grp AND fn.Nr = r.g % gs.Surnames
JOIN Items cn ON cn.Kind = 'surname' AND cn.Grp = r.Grp AND cn.Nr = r.c3 % gs.Surnames
JOIN FirstNames v ON v.Grp = r.Grp AND v.Nr = r.c5 % gs.FirstNames
JOIN Items p  ON p.Kind = 'jobtitle' AND p.Part = v.Gender AND p.Nr = r.c4 / 2 % 8
JOIN Items st ON st.Kind = 'street'  AND st.Grp = r.Grp AND st.Nr = r.c6 / 2100 % gs.Streets;

-- Hand-placed customers keep their fixed company and contact.
UPDATE CustomerText SET
  CompanyName = (SELECT CompanyName FROM SpecialCustomers s WHERE s.CustomerID = CustomerText.CustomerID),
  FirstName   = (SELECT FirstName   FROM SpecialCustomers s WHERE s.CustomerID = CustomerText.CustomerID),
  LastName    = (SELECT LastName    FROM SpecialCustomers s WHERE s.CustomerID = CustomerText.CustomerID),
  Gender      = (SELECT CASE Title WHEN 'Ms' THEN 'F' ELSE 'M' END FROM SpecialCustomers s WHERE s.CustomerID = CustomerText.CustomerID),
  JobTitle    = 'Owner'
WHERE CustomerID IN (SELECT CustomerID FROM SpecialCustomers);

-- Mail domain: company name lowered and transliterated step by step.
CREATE TEMP TABLE CustomerDomain AS
WITH RECURSIVE u(CustomerID, n, s) AS (
  SELECT CustomerID, 0, lower(CompanyName) FROM CustomerText
  UNION ALL
  SELECT u.CustomerID, u.n + 1, replace(u.s, x.Src, x.Dst) FROM u JOIN Transliteration x ON x.Nr = u.n + 1)
SELECT CustomerID, s AS Domain FROM u WHERE n = (SELECT max(Nr) FROM Transliteration);

CREATE TEMP TABLE CustomerMailName AS
WITH RECURSIVE u(CustomerID, n, s) AS (
  SELECT CustomerID, 0, lower(LastName) FROM CustomerText
  UNION ALL
  SELECT u.CustomerID, u.n + 1, replace(u.s, x.Src, x.Dst) FROM u JOIN Transliteration x ON x.Nr = u.n + 1)
SELECT CustomerID, s AS MailName FROM u WHERE n = (SELECT max(Nr) FROM Transliteration);

-- Phone numbers: UK numbers in the national format (London 020 xxxx xxxx),
-- foreign ones in the international format; fewer than a third still have a fax.
INSERT INTO Customers (CustomerID, CompanyName, Title, FirstName, LastName, JobTitle, Address, PostalCode, City, RegionID, Country, Phone, Fax, Email)
SELECT t.CustomerID, t.CompanyName,
       CASE t.Gender WHEN 'F' THEN 'Ms' ELSE 'Mr' END,
       t.FirstName, t.LastName, t.JobTitle, t.Address, t.PostalCode, r.City, r.RegionID, r.Country,
       r.DialCode || ' ' || CASE WHEN r.DialCode = '020' THEN printf('%04d %04d', 7000 + t.c8 % 2000, t.c8 / 2000 % 10000)
                                 WHEN r.Country = 'United Kingdom' THEN printf('%03d %04d', 200 + t.c8 % 800, t.c8 / 800 % 10000)
                                 ELSE t.c8 % 9000000 + 1000000 END,
       CASE WHEN t.c2 % 100 < 30
            THEN r.DialCode || ' ' || CASE WHEN r.DialCode = '020' THEN printf('%04d %04d', 7000 + t.c8 % 2000, (t.c8 / 2000 + 1) % 10000)
                                           WHEN r.Country = 'United Kingdom' THEN printf('%03d %04d', 200 + t.c8 % 800, (t.c8 / 800 + 1) % 10000)
                                           ELSE t.c8 % 9000000 + 1000001 END
       END,
       CASE WHEN t.c2 / 100 % 100 < 6 THEN NULL
            WHEN t.c2 / 10000 % 100 < 30 THEN 'info@' || d.Domain || '.' || r.Tld
            ELSE lower(substr(replace(replace(t.FirstName, 'É', 'E'), 'Ö', 'O'), 1, 1)) || '.' || mn.MailName || '@' || d.Domain || '.' || r.Tld END
FROM CustomerText t
JOIN CustomerRaw r ON r.CustomerID = t.CustomerID
JOIN CustomerDomain d ON d.CustomerID = t.CustomerID
JOIN CustomerMailName mn ON mn.CustomerID = t.CustomerID
ORDER BY t.CustomerID;

-- Rank of a customer in the ordering: rank 0 orders most.  CustomerID = rank * 337 mod 500 + 1
-- scatters big customers over the numbers; ranks 300..479 are won during 2020-2025,
-- ranks 480..499 registered late in 2025 and have not ordered yet.
CREATE TEMP TABLE CustomerRank AS
SELECT CustomerID, ((CustomerID - 1) * 273) % 500 AS Rank FROM Customers;

-- =====================================================================
-- Orders.
-- =====================================================================

-- Calendar 2020-01-01 .. 2025-12-31 with an order weight per day: month
-- seasonality, weekday (closed on Sundays and holidays), yearly growth and
-- the two lockdown periods of the hospitality trade.
CREATE TEMP TABLE Days (d INTEGER PRIMARY KEY, Day TEXT, w INTEGER, Cum INTEGER);
WITH RECURSIVE t(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM t WHERE d < 2191),
x AS (SELECT d, date('2020-01-01', '+' || d || ' days') AS Day FROM t),
y AS (SELECT d, Day,
        (CASE CAST(strftime('%m', Day) AS INTEGER)
           WHEN 1 THEN 85 WHEN 2 THEN 88 WHEN 3 THEN 97 WHEN 4 THEN 100 WHEN 5 THEN 105 WHEN 6 THEN 105
           WHEN 7 THEN 98 WHEN 8 THEN 92 WHEN 9 THEN 102 WHEN 10 THEN 108 WHEN 11 THEN 118 ELSE 125 END)
      * (CASE strftime('%w', Day) WHEN '0' THEN 0 WHEN '1' THEN 12 WHEN '5' THEN 11 WHEN '6' THEN 3 ELSE 10 END)
      * (CASE substr(Day, 1, 4) WHEN '2020' THEN 100 WHEN '2021' THEN 108 WHEN '2022' THEN 118
                                WHEN '2023' THEN 124 WHEN '2024' THEN 131 ELSE 137 END)
      * (CASE WHEN Day BETWEEN '2020-03-23' AND '2020-07-03' THEN 45
              WHEN Day BETWEEN '2020-11-05' AND '2021-05-16' THEN 70 ELSE 100 END)
      * (CASE WHEN substr(Day, 6) IN ('01-01', '12-25', '12-26') THEN 0 ELSE 1 END) AS w
      FROM x)
INSERT INTO Days SELECT d, Day, w, sum(w) OVER (ORDER BY d) FROM y;
CREATE INDEX temp.Days_Cum ON Days (Cum, d);

-- Which sales employee serves which region, and when (slots 0..11 split the orders).
-- Region 0 stands for customers abroad.  In the North the sales director shared the
-- area with his representative until a second representative started on 2022-03-01.
CREATE TEMP TABLE SalesAreas (RegionKey INTEGER, ValidFrom TEXT, ValidTo TEXT, Lo INTEGER, Hi INTEGER, EmployeeID INTEGER);
INSERT INTO SalesAreas VALUES
  (1, '2000-01-01', '9999-12-31', 0, 12, 5),
  (2, '2000-01-01', '9999-12-31', 0, 12, 6),
  (3, '2000-01-01', '9999-12-31', 0, 12, 7),
  (4, '2000-01-01', '9999-12-31', 0, 12, 8),
  (5, '2000-01-01', '9999-12-31', 0, 6, 9),
  (5, '2000-01-01', '2022-02-28', 6, 12, 2),
  (5, '2022-03-01', '9999-12-31', 6, 12, 10),
  (6, '2000-01-01', '9999-12-31', 0, 12, 11),
  (7, '2000-01-01', '9999-12-31', 0, 12, 12),
  (0, '2000-01-01', '9999-12-31', 0, 12, 13);
-- The inside-sales employee takes every tenth order.
CREATE TEMP TABLE InsideSales (EmployeeID INTEGER);
INSERT INTO InsideSales VALUES (16);

-- Payment methods: cumulative percent thresholds; each customer has a preferred one.
CREATE TEMP TABLE PaymentWeights (PaymentMethodID INTEGER PRIMARY KEY, UpTo INTEGER);
INSERT INTO PaymentWeights VALUES (1, 50), (2, 72), (3, 80), (4, 88), (5, 95), (6, 100);

-- 25,000 orders.  Order n lands on the day where the cumulative day weight passes
-- n/25000 of the total (with a little jitter), so orders follow the seasonality.
CREATE TEMP TABLE OrderRaw AS
WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < 25000),
tot AS (SELECT max(Cum) AS Total, max(Cum) / 25000 AS Step FROM Days)
SELECT n.n,
       (SELECT t.d FROM Days t
         WHERE t.Cum >= max(1, min(tot.Total, (2 * n.n - 1) * tot.Total / 50000 + r1.z % (4 * tot.Step) - 2 * tot.Step))
         ORDER BY t.Cum, t.d LIMIT 1) AS d,
       r2.z AS z2, r3.z AS z3, r4.z AS z4, r5.z AS z5, r1.z AS z1
FROM n, tot
JOIN RandomStream r1 ON r1.i = 5 * (n.n - 1) + 1
JOIN RandomStream r2 ON r2.i = 5 * (n.n - 1) + 2
JOIN RandomStream r3 ON r3.i = 5 * (n.n - 1) + 3
JOIN RandomStream r4 ON r4.i = 5 * (n.n - 1) + 4
JOIN RandomStream r5 ON r5.i = 5 * (n.n - 1) + 5;

-- Customer: the number of active customers grows from 300 to 480 over the six
-- years; 40 % of the orders favour the big customers (squared uniform number).
CREATE TEMP TABLE OrderCustomer AS
SELECT o.*, t.Day,
       CAST((300 + 180 * o.d / 2191) *
            (CASE WHEN o.z3 % 10 < 4 THEN (o.z2 / 2147483647.0) * (o.z2 / 2147483647.0) ELSE o.z2 / 2147483647.0 END) AS INTEGER) AS Rank,
       420 + min(o.z3 / 10 % 720, o.z3 / 7200 % 720) AS Minute
FROM OrderRaw o JOIN Days t ON t.d = o.d;

CREATE TEMP TABLE OrderTmp AS
SELECT oc.n, oc.d, oc.Day, oc.z1, oc.z3, oc.z4, oc.z5,
       (oc.Rank * 337) % 500 + 1 AS CustomerID,
       oc.Day || ' ' || printf('%02d:%02d:00', oc.Minute / 60, oc.Minute % 60) AS OrderDate
FROM OrderCustomer oc;

-- Final order numbers 10001.. in the order of the order time.
CREATE TEMP TABLE Ord AS
SELECT 10000 + row_number() OVER (ORDER BY o.OrderDate, o.n) AS OrderID, o.*,
       c.RegionID, c.City, c.Country,
       CASE WHEN o.z4 % 100 < 8 THEN 1 WHEN o.z4 % 100 < 20 THEN 2 WHEN o.z4 % 100 < 37 THEN 3
            WHEN o.z4 % 100 < 59 THEN 4 WHEN o.z4 % 100 < 77 THEN 5 WHEN o.z4 % 100 < 90 THEN 6 ELSE 7 END AS Lines,
       o.z5 / 120 % 250 = 0 AS Cancelled
FROM OrderTmp o JOIN Customers c ON c.CustomerID = o.CustomerID;
CREATE UNIQUE INDEX temp.Ord_n ON Ord (n);

-- Employee: inside sales for every tenth order, otherwise the representative of the region.
CREATE TEMP TABLE OrderEmployee AS
SELECT o.n,
       CASE WHEN o.z5 / 12 % 10 = 0 THEN (SELECT EmployeeID FROM InsideSales)
            ELSE (SELECT sa.EmployeeID FROM SalesAreas sa
                   WHERE sa.RegionKey = COALESCE(o.RegionID, 0) AND o.Day BETWEEN sa.ValidFrom AND sa.ValidTo
                     AND o.z5 % 12 >= sa.Lo AND o.z5 % 12 < sa.Hi) END AS EmployeeID,
       CASE WHEN o.z5 / 30000 % 100 < 85
            THEN (SELECT pw.PaymentMethodID FROM PaymentWeights pw WHERE pw.UpTo > (SELECT c.c2 / 1000000 % 100 FROM CustomerBase c WHERE c.CustomerID = o.CustomerID) ORDER BY pw.UpTo LIMIT 1)
            ELSE (SELECT pw.PaymentMethodID FROM PaymentWeights pw WHERE pw.UpTo > o.z5 / 3000000 % 100 ORDER BY pw.UpTo LIMIT 1) END AS PaymentMethodID
FROM Ord o;

-- =====================================================================
-- Order lines.
-- =====================================================================

-- Product popularity per period (month, and before/after the 2024-07-01 range
-- cleanup that delisted the discontinued products) as cumulative weights:
-- a skewed base popularity per product times the season of its category;
-- Christmas products sell from September to early January only.
CREATE TEMP TABLE CategorySeason (CategoryID INTEGER PRIMARY KEY, Pattern TEXT);
INSERT INTO CategorySeason VALUES (1, '1'), (2, '2'), (3, '3'), (4, '2'), (5, '0'), (6, '1'), (7, '0'), (8, '3'), (9, '0'), (10, '0');
CREATE TEMP TABLE ChristmasProducts (ProductID INTEGER PRIMARY KEY);
INSERT INTO ChristmasProducts VALUES (30), (50), (51), (52), (53), (56), (57);

CREATE TEMP TABLE ProductWeight AS
WITH RECURSIVE m(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM m WHERE m < 12),
ph(ph) AS (SELECT 0 UNION SELECT 1),
w AS (
  SELECT ph.ph * 12 + m.m AS Period, p.ProductID,
         max(2 + ((p.ProductID * 7919) % 97) * ((p.ProductID * 7919) % 97) / 100, CASE WHEN cp.ProductID IS NULL THEN 0 ELSE 50 END)
         * CAST(se.Value AS INTEGER)
         * (CASE WHEN cp.ProductID IS NULL THEN 100 ELSE CAST(sx.Value AS INTEGER) END)
         * (CASE WHEN ph.ph = 1 AND p.Discontinued = 1 THEN 0 ELSE 1 END) AS w
  FROM m, ph, Products p
  JOIN CategorySeason cs ON cs.CategoryID = p.CategoryID
  JOIN Items se ON se.Kind = 'season' AND se.Grp = cs.Pattern AND se.Nr = m.m - 1
  JOIN Items sx ON sx.Kind = 'season' AND sx.Grp = 'X' AND sx.Nr = m.m - 1
  LEFT JOIN ChristmasProducts cp ON cp.ProductID = p.ProductID)
SELECT Period, ProductID, w, sum(w) OVER (PARTITION BY Period ORDER BY ProductID) AS Cum
FROM w WHERE w > 0;
CREATE INDEX temp.ProductWeight_Cum ON ProductWeight (Period, Cum);
CREATE TEMP TABLE PeriodTotal AS SELECT Period, max(Cum) AS Total FROM ProductWeight GROUP BY Period;

-- Candidate lines: line k of order n draws a product, a quantity and a discount.
CREATE TEMP TABLE LineRaw AS
WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 7),
x AS (
  SELECT o.OrderID, o.n, k.k, o.Day,
         CAST(substr(o.Day, 6, 2) AS INTEGER) + CASE WHEN o.Day >= '2024-07-01' THEN 12 ELSE 0 END AS Period,
         y1.z AS y1, y2.z AS y2
  FROM Ord o JOIN k ON k.k <= o.Lines
  JOIN RandomStream y1 ON y1.i = 200000 + 2 * (7 * (o.n - 1) + k.k - 1) + 1
  JOIN RandomStream y2 ON y2.i = 200000 + 2 * (7 * (o.n - 1) + k.k - 1) + 2)
SELECT x.OrderID, x.k, x.Day, x.y2,
       (SELECT g.ProductID FROM ProductWeight g
         WHERE g.Period = x.Period AND g.Cum > x.y1 % pt.Total ORDER BY g.Cum LIMIT 1) AS ProductID
FROM x JOIN PeriodTotal pt ON pt.Period = x.Period;

-- Prices of earlier years were lower; they are rounded to the usual ...,x9 endings.
CREATE TEMP TABLE PriceFactor (Year TEXT PRIMARY KEY, f REAL);
INSERT INTO PriceFactor VALUES ('2020', 0.88), ('2021', 0.90), ('2022', 0.95), ('2023', 0.99), ('2024', 1.0), ('2025', 1.0);

-- A product drawn twice for the same order becomes one line with the summed quantity.
CREATE TEMP TABLE Line AS
SELECT l.OrderID, l.ProductID, min(l.k) AS k,
       sum(CASE WHEN p.UnitPrice >= 30 THEN 1 + l.y2 % 4
                WHEN p.UnitPrice >= 12 THEN 1 + l.y2 % 8
                ELSE 2 + l.y2 % 14 END) AS Quantity,
       CASE WHEN pf.f = 1.0 THEN p.UnitPrice ELSE round(round(p.UnitPrice * pf.f, 1) - 0.01, 2) END AS UnitPrice,
       max(CASE WHEN l.y2 / 100 % 100 < 68 THEN NULL
                WHEN l.y2 / 100 % 100 < 80 THEN 0.03
                WHEN l.y2 / 100 % 100 < 90 THEN 0.05
                WHEN l.y2 / 100 % 100 < 96 THEN 0.1
                WHEN l.y2 / 100 % 100 < 99 THEN 0.15
                ELSE 0.2 END) AS Discount
FROM LineRaw l
JOIN Products p ON p.ProductID = l.ProductID
JOIN PriceFactor pf ON pf.Year = substr(l.Day, 1, 4)
GROUP BY l.OrderID, l.ProductID;

-- Per order: goods value and whether chilled goods are included (shipping depends on both).
CREATE TEMP TABLE OrderTotal AS
SELECT l.OrderID,
       sum(l.Quantity * l.UnitPrice * (1 - COALESCE(l.Discount, 0))) AS GoodsValue,
       max(p.CategoryID IN (5, 6, 7)) AS Chilled
FROM Line l JOIN Products p ON p.ProductID = l.ProductID
GROUP BY l.OrderID;

CREATE TEMP TABLE OrderShipping AS
SELECT o.OrderID,
       CASE WHEN o.City = 'London' AND o.z4 / 10000 % 10 < 4 THEN 5
            WHEN s.GoodsValue >= 650 THEN 3
            WHEN s.Chilled AND o.z4 / 100 % 100 < 55 THEN 4
            WHEN o.z4 / 100 % 100 >= 85 THEN 2
            ELSE 1 END AS ShippingMethodID
FROM Ord o JOIN OrderTotal s ON s.OrderID = o.OrderID;

-- Shipping: collection 0-1 days, express 1, chilled 1-2, parcel 1-3, pallet 2-5 days,
-- two more days abroad, never on a Sunday.  Nothing after 2025-12-30 has been
-- shipped yet, and cancelled orders are never shipped.
CREATE TEMP TABLE OrderShipDate AS
SELECT o.OrderID, s.ShippingMethodID,
       date(o.Day, '+' || (
         CASE s.ShippingMethodID WHEN 5 THEN o.z4 / 100000 % 2 WHEN 2 THEN 1 WHEN 4 THEN 1 + o.z4 / 100000 % 2
                                 WHEN 1 THEN 1 + o.z4 / 100000 % 3 ELSE 2 + o.z4 / 100000 % 4 END
         + CASE WHEN o.Country = 'United Kingdom' THEN 0 ELSE 2 END) || ' days') AS Day
FROM Ord o JOIN OrderShipping s ON s.OrderID = o.OrderID;
UPDATE OrderShipDate SET Day = date(Day, '+1 day') WHERE strftime('%w', Day) = '0';

INSERT INTO Orders (OrderID, CustomerID, EmployeeID, OrderDate, ShippedDate, ShippingMethodID, PaymentMethodID, Freight, Status)
SELECT o.OrderID, o.CustomerID, oe.EmployeeID, o.OrderDate,
       CASE WHEN o.Cancelled OR sd.Day > '2025-12-30' THEN NULL ELSE sd.Day END,
       sd.ShippingMethodID, oe.PaymentMethodID,
       CASE WHEN o.Cancelled OR sd.ShippingMethodID = 5 THEN 0.0
            WHEN sd.ShippingMethodID = 1 AND s.GoodsValue >= 500 THEN 0.0
            ELSE round(sm.BaseCharge
                       + s.GoodsValue * CASE sd.ShippingMethodID WHEN 1 THEN 0.01 WHEN 2 THEN 0.015 WHEN 3 THEN 0.02 ELSE 0.012 END
                       + (o.z1 / 1000 % 300) / 100.0
                       + CASE WHEN o.Country = 'United Kingdom' THEN 0 ELSE 12.5 END, 2) END,
       CASE WHEN o.Cancelled THEN 'cancelled' WHEN sd.Day > '2025-12-30' THEN 'open' ELSE 'shipped' END
FROM Ord o
JOIN OrderEmployee oe ON oe.n = o.n
JOIN OrderShipDate sd ON sd.OrderID = o.OrderID
JOIN OrderTotal s ON s.OrderID = o.OrderID
JOIN ShippingMethods sm ON sm.ShippingMethodID = sd.ShippingMethodID
ORDER BY o.OrderID;

INSERT INTO OrderLines (OrderID, ProductID, Quantity, UnitPrice, Discount)
SELECT OrderID, ProductID, Quantity, UnitPrice, Discount FROM Line ORDER BY OrderID, k;

-- Customer since: long-standing customers joined between 2008 and 2019; the others
-- shortly before their first order; customers without orders registered in autumn 2025.
UPDATE Customers SET CustomerSince = (
  SELECT CASE WHEN cr.Rank < 300 THEN date('2008-01-15', '+' || (cb.c8 / 1000 % 4330) || ' days')
              WHEN f.First IS NULL THEN date('2025-09-01', '+' || (cb.c8 / 1000 % 110) || ' days')
              ELSE date(f.First, '-' || (cb.c8 / 1000 % 21) || ' days') END
  FROM CustomerRank cr JOIN CustomerBase cb ON cb.CustomerID = cr.CustomerID
  LEFT JOIN (SELECT CustomerID, min(OrderDate) AS First FROM Orders GROUP BY CustomerID) f ON f.CustomerID = cr.CustomerID
  WHERE cr.CustomerID = Customers.CustomerID);

-- =====================================================================
-- Stock and stocktaking.
-- =====================================================================

-- Dry goods lie in the central warehouse and partly in Manchester and Livingston;
-- chilled goods (categories 5-7) in the cold store and partly in Manchester.
CREATE TEMP TABLE StockRaw AS
SELECT p.ProductID, w.WarehouseID, p.ReorderLevel, p.Discontinued,
       row_number() OVER (ORDER BY p.ProductID, w.WarehouseID) AS RowNr
FROM Products p JOIN Warehouses w
WHERE CASE WHEN p.CategoryID IN (5, 6, 7)
           THEN w.WarehouseID = 2 OR (w.WarehouseID = 3 AND p.ProductID % 2 = 0)
           ELSE w.WarehouseID = 1 OR (w.WarehouseID = 3 AND p.ProductID % 5 < 3) OR (w.WarehouseID = 4 AND p.ProductID % 3 <> 0) END;

INSERT INTO Stock (ProductID, WarehouseID, UnitsInStock, BinLocation)
SELECT s.ProductID, s.WarehouseID,
       CASE WHEN s.Discontinued = 1 OR r1.z % 100 < 3 THEN 0
            ELSE s.ReorderLevel * (100 + r1.z / 100 % 300) / 100 END,
       printf('%s-%02d-%d', char(65 + r2.z % 8), 1 + r2.z / 8 % 24, 1 + r2.z / 192 % 5)
FROM StockRaw s
JOIN RandomStream r1 ON r1.i = 610000 + 2 * (s.RowNr - 1) + 1
JOIN RandomStream r2 ON r2.i = 610000 + 2 * (s.RowNr - 1) + 2
ORDER BY s.ProductID, s.WarehouseID;

-- One count per stock row at every year end (last working day before New Year's Eve).
-- Most counts match the books; deviations carry a remark.
CREATE TEMP TABLE CountDays (Year INTEGER, Day TEXT);
INSERT INTO CountDays VALUES (2020, '2020-12-30'), (2021, '2021-12-30'), (2022, '2022-12-30'),
                             (2023, '2023-12-29'), (2024, '2024-12-30'), (2025, '2025-12-30');
CREATE TEMP TABLE CountRaw AS
SELECT s.ProductID, s.WarehouseID, s.ReorderLevel, c.Year, c.Day,
       row_number() OVER (ORDER BY c.Year, s.WarehouseID, s.ProductID) AS RowNr
FROM StockRaw s JOIN CountDays c
WHERE s.Discontinued = 0 OR c.Year < 2025;

INSERT INTO StockCounts (ProductID, WarehouseID, CountDate, ExpectedQuantity, CountedQuantity, EmployeeID, Remark)
SELECT c.ProductID, c.WarehouseID, c.Day, q.Expected,
       q.Expected + q.Deviation,
       CASE WHEN c.Year >= 2022 AND (c.ProductID + c.WarehouseID + c.Year) % 2 = 0 THEN 15 ELSE 14 END,
       CASE WHEN q.Deviation = 0 THEN NULL
            WHEN q.Deviation > 0 THEN 'Goods-in booking error'
            ELSE CASE r2.z % 4 WHEN 0 THEN 'Breakage' WHEN 1 THEN 'Shrinkage' WHEN 2 THEN 'Past best-before date' ELSE 'Booking error' END END
FROM CountRaw c
JOIN RandomStream r2 ON r2.i = 620000 + 2 * (c.RowNr - 1) + 2
JOIN (SELECT cr.RowNr,
             cr.ReorderLevel * (80 + z.z % 250) / 100 AS Expected,
             CASE WHEN z.z / 1000 % 100 < 82 THEN 0
                  WHEN z.z / 1000 % 100 < 95 THEN -1 - z.z / 100000 % 3
                  ELSE 1 END AS Deviation
      FROM CountRaw cr JOIN RandomStream z ON z.i = 620000 + 2 * (cr.RowNr - 1) + 1) q ON q.RowNr = c.RowNr
ORDER BY c.RowNr;

-- =====================================================================
-- Indexes on the foreign-key and filter columns.
-- =====================================================================

CREATE INDEX OrderLines_OrderID        ON OrderLines (OrderID);
CREATE INDEX OrderLines_ProductID      ON OrderLines (ProductID);
CREATE INDEX Orders_CustomerID         ON Orders (CustomerID);
CREATE INDEX Orders_EmployeeID         ON Orders (EmployeeID);
CREATE INDEX Orders_OrderDate          ON Orders (OrderDate);
CREATE INDEX Orders_ShippingMethodID   ON Orders (ShippingMethodID);
CREATE INDEX Orders_PaymentMethodID    ON Orders (PaymentMethodID);
CREATE INDEX Orders_Status             ON Orders (Status);
CREATE INDEX Customers_RegionID        ON Customers (RegionID);
CREATE INDEX Products_CategoryID       ON Products (CategoryID);
CREATE INDEX Products_SupplierID       ON Products (SupplierID);
CREATE INDEX StockCounts_Stock         ON StockCounts (ProductID, WarehouseID);

COMMIT;

VACUUM;
