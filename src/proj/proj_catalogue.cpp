// klux-proj.so: PROJ's list measured into the catalogue, and a catalogue projection drawn
// through PROJ on the unit sphere. The core reaches it through projection/catalogue.cpp.
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "proj/catalogue_measure.h"
#include "projection/catalogue.h"

namespace klux {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// A context of PROJ's that says nothing on standard error: every failure
// is the caller's to tell.
struct Context {
  PJ_CONTEXT* context = proj_context_create();
  Context() {
    proj_log_level(context, PJ_LOG_NONE);
    // The projections of the catalogue need none of PROJ's grids or its
    // database: nothing is fetched from the network.
    proj_context_set_enable_network(context, 0);
  }
  ~Context() { proj_context_destroy(context); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

const PJ_OPERATIONS* FindOperation(const std::string& name) {
  for (const PJ_OPERATIONS* op = proj_list_operations(); op && op->id; ++op)
    if (name == op->id) return op;
  return nullptr;
}

// A catalogue projection on a PROJ operation of its own (and a context of
// its own, so that it may be used beside another on another thread).
class ProjProjection final : public CatalogueProjection {
 public:
  ProjProjection(CatalogueEntry entry, std::string parameters, std::unique_ptr<Context> context, PJ* pj)
      : context_(std::move(context)), pj_(pj) {
    entry_ = std::move(entry);
    parameters_ = std::move(parameters);
  }
  ~ProjProjection() override { proj_destroy(pj_); }

  bool Forward(double lon, double lat, double& x, double& y) const override {
    PJ_COORD c = proj_coord(lon * kDeg, lat * kDeg, 0, 0);
    c = proj_trans(pj_, PJ_FWD, c);
    x = c.xy.x, y = c.xy.y;
    return std::isfinite(x) && std::isfinite(y);
  }

  void ForwardMany(size_t count, const double* lon, const double* lat, double* x, double* y) const override {
    for (size_t i = 0; i < count; ++i) x[i] = lon[i] * kDeg, y[i] = lat[i] * kDeg;
    proj_trans_generic(pj_, PJ_FWD, x, sizeof(double), count, y, sizeof(double), count, nullptr, 0, 0, nullptr, 0, 0);
    for (size_t i = 0; i < count; ++i)
      if (!std::isfinite(x[i]) || !std::isfinite(y[i])) x[i] = y[i] = NAN;
  }

  bool ScaleFactors(double lon, double lat, Factors& factors) const override {
    const PJ_FACTORS f = proj_factors(pj_, proj_coord(lon * kDeg, lat * kDeg, 0, 0));
    // PROJ leaves its error on the operation: cleared for the next point.
    const bool failed = proj_errno(pj_) != 0;
    proj_errno_reset(pj_);
    if (failed || !std::isfinite(f.meridional_scale) || !std::isfinite(f.parallel_scale) ||
        !std::isfinite(f.areal_scale))
      return false;
    factors = {f.meridional_scale, f.parallel_scale, f.areal_scale};
    return true;
  }

 private:
  std::unique_ptr<Context> context_;
  PJ* pj_;
};

void MeasureCatalogue(ProjectionCatalogue& catalogue) {
  const Context context;
  for (const PJ_OPERATIONS* op = proj_list_operations(); op && op->id; ++op) {
    const ProjDescription descr = DescriptionOf(op->descr ? *op->descr : nullptr);
    Measured m = MeasureProjection(context.context, op->id, "", descr);
    if (m.Reason.empty()) catalogue.Entries.push_back(std::move(m.Entry));
    else catalogue.LeftOut.push_back({op->id, descr.FullName, m.Reason});
  }
  std::sort(catalogue.Entries.begin(), catalogue.Entries.end(),
            [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.Name < b.Name; });
  std::sort(catalogue.LeftOut.begin(), catalogue.LeftOut.end(),
            [](const LeftOutProjection& a, const LeftOutProjection& b) { return a.Name < b.Name; });
}

std::string OpenProjection(const std::string& name, const std::string& parameters,
                           std::shared_ptr<const CatalogueProjection>& projection) {
  const PJ_OPERATIONS* op = FindOperation(name);
  if (!op) return "PROJ has no projection " + name;
  const ProjDescription descr = DescriptionOf(op->descr ? *op->descr : nullptr);
  auto context = std::make_unique<Context>();
  const std::string operation = "+proj=" + name + (parameters.empty() ? "" : " " + parameters);
  PJ* pj = proj_create(context->context, (operation + " +R=1").c_str());
  if (!pj && !parameters.empty()) {
    const int error = proj_context_errno(context->context);
    return "PROJ refuses " + operation + ": " + proj_context_errno_string(context->context, error);
  }
  Measured m = MeasureProjection(context->context, name, parameters, descr);
  if (!m.Reason.empty()) {
    if (pj) proj_destroy(pj);
    const std::string what = descr.FullName.empty() ? name : descr.FullName + " (" + name + ")";
    return what + " is not in the catalogue: " + m.Reason;
  }
  if (!pj) return "PROJ refuses " + operation;
  projection = std::make_shared<ProjProjection>(std::move(m.Entry), parameters, std::move(context), pj);
  return {};
}

}  // namespace
}  // namespace klux

extern "C" {

__attribute__((visibility("default"))) void KluxProjCatalogue(klux::ProjectionCatalogue* catalogue) {
  klux::MeasureCatalogue(*catalogue);
}

__attribute__((visibility("default"))) void KluxProjOpen(const std::string* name, const std::string* parameters,
                                                         std::shared_ptr<const klux::CatalogueProjection>* projection,
                                                         std::string* error) {
  *error = klux::OpenProjection(*name, *parameters, *projection);
}
}
