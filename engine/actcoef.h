// Liquid activity coefficients of nc components under the model that mixstate.model
// selects (liqideal..liqunifac, mixstate.h). Writes gam(1..nc); never reports anything.
#pragma once
#include "mixstate.h"
#include "modelpar.h"

namespace corvane {

// The counts of the model in use lie beyond the capacities: nc above maxcomp, or, under
// ASOG and the UNIFAC family, the group count above maxgrp. Every array would be indexed
// past its end: actcoef then writes nothing, and bubpt refuses the calculation.
inline bool overcapacity() {
  const std::int32_t model = mixstate.model;
  const bool groups = model == liqasog || model == liqdortmund || model == liqunifac;
  return mixstate.nc > maxcomp || (groups && modelpar.ng > maxgrp);
}

void actcoef(const double (&x)[maxcomp], const double& t, double (&gam)[maxcomp]);

}  // namespace corvane
