// The controller's life cycle: the engines wired to its events, the run's
// records, the layouts it owns, and the user data lent to the engines.
#include "control/cutting_software_2d.h"

#include "engine1d/tcut1d.h"
#include "engine2d/tcut2d.h"

_cutting_software_2d::_cutting_software_2d()
    : cut2d(std::make_unique<TCut2D>()),
      cut1d(std::make_unique<TCut1D>()),
      parts(std::make_unique<parts_array_2d>()),
      stock(std::make_unique<stock_array_2d>()),
      parameters(std::make_unique<parameters_as_number_2d>())
{
    cut2d->OnProgress = {&_cutting_software_2d::on_progress_2d, this};
    // A pulse is progress too, as far as the caller's window can tell.
    cut2d->OnPulse = {&_cutting_software_2d::on_progress_2d, this};
    cut2d->OnFinish = {&_cutting_software_2d::on_finish_2d, this};
    cut1d->OnProgress = {&_cutting_software_2d::on_progress_1d, this};
    cut1d->OnFinish = {&_cutting_software_2d::on_finish_1d, this};
    cut1d->OnNextMethod = {&_cutting_software_2d::on_next_method_1d, this};
    cut1d->OnLengthRun = {&_cutting_software_2d::on_length_run_1d, this};
}

_cutting_software_2d::~_cutting_software_2d()
{
    // The engines go first: nothing may call back into a half-destroyed
    // controller.
    cut2d.reset();
    cut1d.reset();
    deleteSolutions();
}

void _cutting_software_2d::stop()
{
    stop_flag = 1;
    // The engine at work ends its search too and hands over the best plans
    // it holds, so a stop is heard within moments even in one long group.
    if (cut2d) cut2d->Stop();
    if (cut1d) cut1d->Stop();
}

void _cutting_software_2d::delete_solutions(const PlansKey&)
{
    deleteSolutions();
}

void _cutting_software_2d::deleteSolutions()
{
    PlanLists::clear<Solution2D>(m_solutions_2d);
    PlanLists::clear<Solution1D>(m_solutions_1d);
}

void _cutting_software_2d::ensureRecords()
{
    if (!parts) parts = std::make_unique<parts_array_2d>();
    if (!stock) stock = std::make_unique<stock_array_2d>();
    if (!parameters) parameters = std::make_unique<parameters_as_number_2d>();
}

void _cutting_software_2d::progressNow() const
{
    if (progress) progress();
}

intptr_t _cutting_software_2d::newUserData(int32_t sourceRow, int32_t arrayIndex)
{
    user_data data;
    data.set(sourceRow, arrayIndex);
    m_userData.push_back(data);
    return static_cast<intptr_t>(m_userData.size());
}

const user_data* _cutting_software_2d::userDataOf(intptr_t token) const
{
    if (token < 1 || static_cast<size_t>(token) > m_userData.size()) return nullptr;
    return &m_userData[static_cast<size_t>(token - 1)];
}

void _cutting_software_2d::releaseUserData()
{
    std::vector<user_data>().swap(m_userData);
}
