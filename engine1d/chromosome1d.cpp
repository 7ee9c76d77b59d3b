// The genetic individual of the single-bar optimiser.
#include "engine1d/chromosome1d.h"

Chromosome1D::~Chromosome1D()
{
    order.clear();
    laid_length = 0;
    net_length = 0.0;
    used_length = 0.0;
}
