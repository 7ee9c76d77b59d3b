#pragma once
// Dense row-major matrices of doubles and ints for the simplex tableau.

#include <cstddef>
#include <cstdint>
#include <vector>

class TDoubleMatrix {
public:
    TDoubleMatrix() = default;

    // Sizes of 0 or below leave the matrix empty; otherwise every element is 0.
    // Earlier rows are released first, so resizing never leaks.
    void resize(int32_t rows, int32_t columns);
    void clear();

    int32_t rowCount() const { return m_rows; }
    int32_t columnCount() const { return m_columns; }
    // Narrows the visible columns without touching the stored rows; the
    // simplex drops its artificial columns this way between its phases.
    void shrinkColumns(int32_t columns);

    double& at(int32_t row, int32_t column) { return m_data[row][column]; }
    double at(int32_t row, int32_t column) const { return m_data[row][column]; }
    double* row(int32_t r) { return m_data[r].data(); }
    const double* row(int32_t r) const { return m_data[r].data(); }

private:
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    std::vector<std::vector<double>> m_data;
};

class TIntMatrix {
public:
    TIntMatrix() = default;

    void resize(int32_t rows, int32_t columns);
    void clear();

    int32_t rowCount() const { return m_rows; }
    int32_t columnCount() const { return m_columns; }

    int32_t& at(int32_t row, int32_t column) { return m_data[row][column]; }
    int32_t at(int32_t row, int32_t column) const { return m_data[row][column]; }

private:
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    std::vector<std::vector<int32_t>> m_data;
};
