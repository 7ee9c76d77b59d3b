#!/usr/bin/env python3
# Writes the .xls workbooks of the row tests (file_rows_test.cpp): no
# library of the program writes .xls, so these are made once with xlwt
# (Debian: python3-xlwt) and kept beside the tests. Every cell is a text,
# as in the tests' .csv and .xlsx files.
import xlwt

DEMAND = [
    ["500", "300", "1", "Oak", "1", "ACME"],
    ["", "", "3", "Pine", "1", "NOSIZE"],
    ["600", "400", "0", "Ash", "1", "Jones"],
    ["", "", "5", "", "", ""],
    ["700", "200", "2", "Birch", "0", ""],
]
STOCK = [
    ["2800", "2070", "1", "Oak", "10", "A"],
    ["", "", "3", "Pine", "5", "NOSIZE"],
    ["2440", "1220", "0", "Ash", "5", "B"],
    ["", "", "5", "", "", ""],
    ["2500", "1250", "2", "Birch", "0", ""],
]

for name, rows in (("demand_rows.xls", DEMAND), ("stock_rows.xls", STOCK)):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Sheet1")
    for r, row in enumerate(rows):
        for c, text in enumerate(row):
            if text:
                sheet.write(r, c, text)
    book.save(name)
