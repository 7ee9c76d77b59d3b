// Dense matrices of the linear-programming kit: sized once per solve, zero-filled.
#include "engine1d/lp/matrix.h"

#include <algorithm>

// Old rows are dropped and new ones zero-filled, so no values survive from an earlier solve.
void TDoubleMatrix::resize(int32_t rows, int32_t columns)
{
    m_data.clear();
    m_rows = rows;
    m_columns = columns;
    if (rows >= 1 && columns >= 1)
        m_data.assign(static_cast<size_t>(rows), std::vector<double>(static_cast<size_t>(columns), 0.0));
}

// Unlike resize, this also gives back the storage's capacity.
void TDoubleMatrix::clear()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_rows = 0;
    m_columns = 0;
}

// Only narrows: 10 columns asked for 7 gives 7, asked for 12 stays 10; the rows keep their full
// length, so at() still reaches the hidden columns.
void TDoubleMatrix::shrinkColumns(int32_t columns)
{
    m_columns = std::clamp(columns, 0, m_columns);
}

void TIntMatrix::resize(int32_t rows, int32_t columns)
{
    m_data.clear();
    m_rows = rows;
    m_columns = columns;
    if (rows >= 1 && columns >= 1)
        m_data.assign(static_cast<size_t>(rows), std::vector<int32_t>(static_cast<size_t>(columns), 0));
}

void TIntMatrix::clear()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_rows = 0;
    m_columns = 0;
}
