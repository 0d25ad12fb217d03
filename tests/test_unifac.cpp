// UNIFAC and modified UNIFAC, Dortmund, of actcoef.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "actcoef.h"
#include "actwork.h"
#include "bubpt.h"
#include "mixstate.h"
#include "modelpar.h"
#include "support.h"
#include "view.h"

namespace corvane {
namespace {

using testing::reldiff;
using testing::resetrecords;
using testing::samebits;

constexpr double nopar = 9.99e+101;
constexpr double sentinel = -7.25;

// Group parameters of up to four groups; matrices are written row by row, m[n-1][m-1]
// being the pair (n,m).
struct groupset {
  int ng;
  double rk[4], qk[4];
  double amn[4][4], bmn[4][4], cmn[4][4];
};

// Original UNIFAC, groups CH3, CH2, OH, H2O (main groups 1, 1, 5, 7); R, Q and a(n,m)
// from the UNIFAC table of Hansen et al., Ind. Eng. Chem. Res. 30 (1991) 2352.
const groupset unifacalc = {
    4, {0.9011, 0.6744, 1.0, 0.92}, {0.848, 0.54, 1.2, 1.4},
    {{0.0, 0.0, 986.5, 1318.0}, {0.0, 0.0, 986.5, 1318.0}, {156.4, 156.4, 0.0, 353.5},
     {300.0, 300.0, -229.1, 0.0}},
    {}, {}};

// Modified UNIFAC (Dortmund), groups CH3, CH2, OH(p), H2O; R, Q and a, b, c of the
// published 2016 parameter table.
const groupset dortmundalc = {
    4, {0.6325, 0.6325, 1.2302, 1.7334}, {1.0608, 0.7081, 0.8927, 2.4561},
    {{0.0, 0.0, 2777.0, 1391.3}, {0.0, 0.0, 2777.0, 1391.3}, {1606.0, 1606.0, 0.0, -801.9},
     {-17.253, -17.253, 1460.0, 0.0}},
    {{0.0, 0.0, -4.674, -3.6156}, {0.0, 0.0, -4.674, -3.6156}, {-4.746, -4.746, 0.0, 3.824},
     {0.8389, 0.8389, -8.673, 0.0}},
    {{0.0, 0.0, 0.001551, 0.001144}, {0.0, 0.0, 0.001551, 0.001144},
     {0.0009181, 0.0009181, 0.0, -0.007514}, {0.0009021, 0.0009021, 0.01641, 0.0}}};

// Original UNIFAC, groups CH3, CH2, CH3CO (main groups 1, 1, 9): the textbook worked
// example of Smith, Van Ness and Abbott, Introduction to Chemical Engineering
// Thermodynamics, appendix H.
const groupset unifacketone = {
    3, {0.9011, 0.6744, 1.6724}, {0.848, 0.540, 1.488},
    {{0.0, 0.0, 476.4}, {0.0, 0.0, 476.4}, {26.76, 26.76, 0.0}}, {}, {}};

// A constant added down a whole column m of the parameters multiplies column m of psi
// by one factor. It cancels between the mixture and the pure-component group terms, so
// the coefficients stay those of the unshifted set, while the diagonal pair parameters
// become non-zero: a model that forced psi(n,n) = 1 would miss the factor there.
groupset shiftcolumns(const groupset& gs, const double (&da)[4], const double (&db)[4],
                      const double (&dc)[4]) {
  groupset s = gs;
  for (int n = 0; n < gs.ng; ++n)
    for (int m = 0; m < gs.ng; ++m) {
      s.amn[n][m] += da[m];
      s.bmn[n][m] += db[m];
      s.cmn[n][m] += dc[m];
    }
  return s;
}
const groupset unifacdiag = shiftcolumns(unifacalc, {40.0, -25.0, 110.0, 260.0}, {}, {});
const groupset dortmunddiag = shiftcolumns(dortmundalc, {-60.0, 35.0, 150.0, -90.0},
                                           {0.25, -0.4, 0.1, 0.6}, {0.0005, 0.0, -0.001, 0.002});

// Group counts nu[k-1][i-1] of group k in component i.
using counts = std::vector<std::vector<double>>;
const counts ethanolwater = {{1, 0}, {1, 0}, {1, 0}, {0, 1}};
const counts acetonepentane = {{1, 2}, {0, 3}, {1, 0}};
const counts alcoholswater = {{1, 1, 0}, {1, 2, 0}, {1, 1, 0}, {0, 0, 1}};  // ethanol, 1-propanol, water

// Fills mixstate and modelpar for one evaluation; gam gets a sentinel everywhere.
void setup(int model, const groupset& gs, const counts& nu, const std::vector<double>& x,
           double t) {
  resetrecords();
  mixstate.model = model;
  mixstate.nc = static_cast<std::int32_t>(x.size());
  mixstate.t = t;
  for (int i = 1; i <= maxcomp; ++i) vec(mixstate.gam)(i) = sentinel;
  for (int i = 1; i <= static_cast<int>(x.size()); ++i) vec(mixstate.x)(i) = x[i - 1];
  modelpar.ng = gs.ng;
  const auto nuk = mat<maxgrp>(modelpar.nuk);
  const auto amn = mat<maxgrp>(modelpar.amn), bmn = mat<maxgrp>(modelpar.bmn),
             cmn = mat<maxgrp>(modelpar.cmn);
  for (int n = 1; n <= gs.ng; ++n) {
    vec(modelpar.rk)(n) = gs.rk[n - 1];
    vec(modelpar.qk)(n) = gs.qk[n - 1];
    for (int i = 1; i <= static_cast<int>(x.size()); ++i) nuk(n, i) = nu[n - 1][i - 1];
    for (int m = 1; m <= gs.ng; ++m) {
      amn(n, m) = gs.amn[n - 1][m - 1];
      bmn(n, m) = gs.bmn[n - 1][m - 1];
      cmn(n, m) = gs.cmn[n - 1][m - 1];
    }
  }
}

void run() { actcoef(mixstate.x, mixstate.t, mixstate.gam); }

double gam(int i) { return vec(mixstate.gam)(i); }

// Published and independently derived coefficients. The work arrays are filled with
// NaN first: a value left over from an earlier call would show in the result.
TEST(Unifac, ReferenceMixtures) {
  struct refcase {
    const char* name;
    int model;
    const groupset* gs;
    const counts* nu;
    std::vector<double> x;
    double t;
    std::vector<double> gam;
  } cases[] = {
      // Computed with the open-source Python library thermo 0.6.1, original UNIFAC.
      {"ethanol/water UNIFAC", liqunifac, &unifacalc, &ethanolwater, {0.252, 0.748}, 25.0,
       {1.828823563033458, 1.181124199288286}},
      // thermo 0.6.1, modified UNIFAC (Dortmund).
      {"ethanol/water Dortmund", liqdortmund, &dortmundalc, &ethanolwater, {0.252, 0.748}, 25.0,
       {1.9044913407505422, 1.1281269556789055}},
      // The same two mixtures with non-zero diagonal parameters, shifted by columns.
      {"ethanol/water UNIFAC, diagonal", liqunifac, &unifacdiag, &ethanolwater,
       {0.252, 0.748}, 25.0, {1.828823563033458, 1.181124199288286}},
      {"ethanol/water Dortmund, diagonal", liqdortmund, &dortmunddiag, &ethanolwater,
       {0.252, 0.748}, 25.0, {1.9044913407505422, 1.1281269556789055}},
      // Acetone(1)/n-pentane(2) at 307 K: the textbook gives gamma1 = 4.99 and
      // gamma2 = 1.005; the digits are from an independent evaluation of the textbook
      // equations with the same parameters.
      {"acetone/n-pentane 307 K", liqunifac, &unifacketone, &acetonepentane, {0.047, 0.953},
       307.0 - 273.15, {4.9920343114845611, 1.0052602111878808}},
      // Acetone at infinite dilution in n-pentane: finite, pure pentane gives 1.
      {"acetone infinitely dilute", liqunifac, &unifacketone, &acetonepentane, {0.0, 1.0},
       307.0 - 273.15, {6.2247778728772785, 1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setup(c.model, *c.gs, *c.nu, c.x, c.t);
    std::memset(&actwork, 0xff, sizeof actwork);
    run();
    for (int i = 1; i <= 2; ++i) EXPECT_LT(reldiff(gam(i), c.gam[i - 1]), 1e-12) << i;
    for (int i = 3; i <= maxcomp; ++i) EXPECT_EQ(gam(i), sentinel) << i;
  }
}

// One component: mixture and pure group quantities coincide, so the coefficient is 1.
TEST(Unifac, SingleComponentGivesOne) {
  for (int model : {liqdortmund, liqunifac}) {
    SCOPED_TRACE(model);
    // Two CH3, two CH2 and one OH (2-methyl-1-propanol in these groups); H2O is absent.
    setup(model, model == liqdortmund ? dortmundalc : unifacalc, {{2}, {2}, {1}, {0}}, {1.0}, 60.0);
    run();
    EXPECT_NEAR(gam(1), 1.0, 4e-16);
    EXPECT_EQ(gam(2), sentinel);
  }
}

// With every interaction parameter zero each psi is exactly 1 at any temperature, the
// residual part vanishes and the result is the combinatorial part alone (values from an
// independent evaluation of the closed form).
TEST(Unifac, ZeroInteractionsLeaveTheCombinatorialPart) {
  struct zcase {
    int model;
    const groupset* gs;
    double gam1, gam2;
  } cases[] = {{liqunifac, &unifacalc, 1.1229162084766575, 1.0461483629667216},
               {liqdortmund, &dortmundalc, 1.3013185162511589, 1.0402646706436709}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    groupset gs = *c.gs;
    std::memset(gs.amn, 0, sizeof gs.amn);
    std::memset(gs.bmn, 0, sizeof gs.bmn);
    std::memset(gs.cmn, 0, sizeof gs.cmn);
    double at[2][2];
    int n = 0;
    for (double t : {25.0, 140.0}) {
      setup(c.model, gs, ethanolwater, {0.252, 0.748}, t);
      run();
      for (int k = 1; k <= 4; ++k)
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(mat<maxgrp>(actwork.psi)(k, m), 1.0);
      for (int k = 1; k <= 4; ++k) EXPECT_NEAR(vec(actwork.lngk)(k), 0.0, 1e-15);
      at[n][0] = gam(1);
      at[n][1] = gam(2);
      ++n;
    }
    EXPECT_LT(reldiff(at[0][0], c.gam1), 1e-13);
    EXPECT_LT(reldiff(at[0][1], c.gam2), 1e-13);
    EXPECT_TRUE(samebits(at[0][0], at[1][0]));
    EXPECT_TRUE(samebits(at[0][1], at[1][1]));
  }
}

// The mole fractions are not normalised: doubling them (exact in binary) leaves the
// group fractions and the residual part bit for bit, halves the volume fraction of the
// first combinatorial term and keeps the volume-to-area ratio, so that
// ln gamma(2x) - ln gamma(x) = V/2 - ln 2 with V the volume fraction at x.
TEST(Unifac, ScalingTheMoleFractions) {
  for (int model : {liqdortmund, liqunifac}) {
    SCOPED_TRACE(model);
    const groupset& gs = model == liqdortmund ? dortmundalc : unifacalc;
    const double x1 = 0.252, x2 = 0.748;
    setup(model, gs, ethanolwater, {x1, x2}, 40.0);
    run();
    const double g1 = gam(1), g2 = gam(2);
    double lngk[maxgrp];
    std::memcpy(lngk, actwork.lngk, sizeof lngk);
    setup(model, gs, ethanolwater, {2 * x1, 2 * x2}, 40.0);
    run();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(samebits(actwork.lngk[k], lngk[k])) << k;
    // Component sizes: ethanol is CH3 + CH2 + OH, water is H2O.
    const double e = model == liqdortmund ? 0.75 : 1.0;
    const double r1 = std::pow(gs.rk[0] + gs.rk[1] + gs.rk[2], e), r2 = std::pow(gs.rk[3], e);
    const double s = x1 * r1 + x2 * r2;
    EXPECT_NEAR(std::log(gam(1)) - std::log(g1), (r1 / s) / 2 - std::log(2.0), 1e-14);
    EXPECT_NEAR(std::log(gam(2)) - std::log(g2), (r2 / s) / 2 - std::log(2.0), 1e-14);
  }
}

// A pair without parameters carries nopar: its psi is exactly 0, and only that pair's
// (psi has the index pair of amn, not its transpose).
TEST(Unifac, MissingPairGivesZeroPsi) {
  for (int model : {liqdortmund, liqunifac}) {
    SCOPED_TRACE(model);
    setup(model, model == liqdortmund ? dortmundalc : unifacalc, ethanolwater, {0.252, 0.748},
          25.0);
    const auto amn = mat<maxgrp>(modelpar.amn), bmn = mat<maxgrp>(modelpar.bmn),
               cmn = mat<maxgrp>(modelpar.cmn);
    amn(1, 3) = nopar;
    if (model == liqdortmund) {
      bmn(1, 3) = nopar;
      cmn(1, 3) = nopar;
    }
    run();
    const auto psi = mat<maxgrp>(actwork.psi);
    const double tk = 25.0 + 273.15;
    EXPECT_TRUE(samebits(psi(1, 3), 0.0));
    const double psi31 = model == liqdortmund
                             ? std::exp(((-amn(3, 1) / tk) - bmn(3, 1)) - cmn(3, 1) * tk)
                             : std::exp(-amn(3, 1) / tk);
    EXPECT_GT(psi31, 0.0);
    EXPECT_TRUE(samebits(psi(3, 1), psi31));
    EXPECT_TRUE(std::isfinite(gam(1)));
    EXPECT_TRUE(std::isfinite(gam(2)));
  }
}

// A component without groups has q = r = 0 and gets NaN; it adds nothing to any mixture
// sum, so the others keep their binary coefficients bit for bit.
TEST(Unifac, ComponentWithoutGroupsIsNaNAlone) {
  for (int model : {liqdortmund, liqunifac}) {
    SCOPED_TRACE(model);
    const groupset& gs = model == liqdortmund ? dortmundalc : unifacalc;
    setup(model, gs, ethanolwater, {0.252, 0.748}, 25.0);
    run();
    const double g1 = gam(1), g2 = gam(2);
    const counts withempty = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    setup(model, gs, withempty, {0.252, 0.748, 0.1}, 25.0);
    run();
    EXPECT_TRUE(samebits(gam(1), g1));
    EXPECT_TRUE(samebits(gam(2), g2));
    EXPECT_TRUE(std::isnan(gam(3)));
    EXPECT_EQ(gam(4), sentinel);
  }
}

// A group that a pure component lacks still enters its sums where psi is not finite:
// 0 x inf and (inf x 0) / inf are NaN, not skipped as zero.
TEST(Unifac, ExtremeFactorsReachComponentsWithoutTheGroup) {
  for (int model : {liqdortmund, liqunifac}) {
    SCOPED_TRACE(model);
    groupset gs = model == liqdortmund ? dortmundalc : unifacalc;
    gs.amn[3][0] = -1.0e6;  // psi(4,1) = exp(1e6 / TK) overflows
    setup(model, gs, ethanolwater, {0.252, 0.748}, 25.0);
    run();
    const auto psi = mat<maxgrp>(actwork.psi);
    const auto lnpure = mat<maxcomp>(actwork.lngkpure);
    EXPECT_TRUE(std::isinf(psi(4, 1)));
    // Ethanol lacks group 4: 0 x psi(4,1) makes its S_1 NaN, and every ln Gamma_k with it.
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(std::isnan(lnpure(1, k))) << k;
    // Water lacks group 1: its S_1 is inf, and (psi(4,1) x 0) / S_1 enters ln Gamma_4.
    EXPECT_TRUE(std::isnan(lnpure(2, 4)));
    EXPECT_TRUE(std::isnan(gam(1)));
    EXPECT_TRUE(std::isnan(gam(2)));
  }
}

// Infinite dilution where the diluted component's own group is absent and cut off from
// the other group (psi(1,2) = psi(2,1) = 0): x = (1, 0) leaves theta_2 = 0 and S_2 = 0,
// so the terms psi(k,2) theta_2 / S_2 of both ln Gamma_k are 0/0 = NaN, and both
// coefficients are NaN. Skipping them as zero would give ln Gamma_2 = 1 - ln 0 = +inf.
TEST(Unifac, AbsentGroupWithZeroSumIsNaN) {
  const groupset cutoff = {2, {1.0, 1.0}, {1.0, 1.0}, {{0.0, nopar}, {nopar, 0.0}},
                           {{0.0, nopar}, {nopar, 0.0}}, {{0.0, nopar}, {nopar, 0.0}}};
  for (int model : {liqdortmund, liqunifac}) {
    SCOPED_TRACE(model);
    setup(model, cutoff, {{1, 1}, {0, 1}}, {1.0, 0.0}, 25.0);
    run();
    EXPECT_TRUE(std::isnan(vec(actwork.lngk)(1)));
    EXPECT_TRUE(std::isnan(vec(actwork.lngk)(2)));
    EXPECT_TRUE(std::isnan(gam(1)));
    EXPECT_TRUE(std::isnan(gam(2))) << gam(2);
  }
}

// No groups: every coefficient is NaN (0/0 in the combinatorial part).
TEST(Unifac, NoGroupsGivesNaN) {
  for (int model : {liqdortmund, liqunifac})
    for (int ng : {0, -1}) {
      SCOPED_TRACE(::testing::Message() << model << " ng " << ng);
      setup(model, unifacalc, ethanolwater, {0.252, 0.748}, 25.0);
      modelpar.ng = ng;
      run();
      EXPECT_TRUE(std::isnan(gam(1)));
      EXPECT_TRUE(std::isnan(gam(2)));
      EXPECT_EQ(gam(3), sentinel);
    }
}

// Counts outside the capacities write nothing at all: neither gam nor a work array.
TEST(Unifac, CountsOutsideTheCapacitiesWriteNothing) {
  struct bad {
    int nc, ng;
  } cases[] = {{2, maxgrp + 1}, {2, 1000000}, {0, 4}, {-3, 4}, {maxcomp + 1, 4}};
  for (int model : {liqdortmund, liqunifac})
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << model << " nc " << c.nc << " ng " << c.ng);
      setup(model, unifacalc, ethanolwater, {0.252, 0.748}, 25.0);
      mixstate.nc = c.nc;
      modelpar.ng = c.ng;
      run();
      for (int i = 1; i <= maxcomp; ++i) EXPECT_EQ(gam(i), sentinel) << i;
      static const actworkrec zero{};
      EXPECT_EQ(std::memcmp(&actwork, &zero, sizeof zero), 0);
    }
}

// Bubble point of ethanol(1)/1-propanol(2)/water(3) at 101325 Pa with both models,
// against an independent solution of sum x_i gamma_i Psat_i = P. Antoine constants
// (log10 mmHg, degrees Celsius): ethanol and water of Poling et al., The Properties of
// Gases and Liquids, as the Python library thermo 0.6.1 ships them, 1-propanol from the
// Dortmund Data Bank tables.
TEST(Unifac, BubblePointOfATernary) {
  struct bcase {
    int model;
    const groupset* gs;
    double t;
    double y[3];
  } cases[] = {
      {liqunifac, &unifacalc, 83.298435602448563,
       {0.4281553367636961, 0.15365523290003485, 0.41818943033626904}},
      {liqdortmund, &dortmundalc, 83.183422162915377,
       {0.42183715537134003, 0.15807258660803652, 0.42009025802062289}},
  };
  const double a[3] = {8.211846979867062, 8.37895, 7.990736979867062};
  const double b[3] = {1648.22, 1788.02, 1687.537};
  const double c3[3] = {230.918, 227.438, 230.17};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    setup(c.model, *c.gs, alcoholswater, {0.3, 0.2, 0.5}, 80.0);
    mixstate.vpmode = vpantoine;
    mixstate.p = 101325.0;
    for (int i = 1; i <= 3; ++i) {
      vec(mixstate.vpa)(i) = a[i - 1];
      vec(mixstate.vpb)(i) = b[i - 1];
      vec(mixstate.vpc)(i) = c3[i - 1];
    }
    std::int32_t ierr = -1;
    bubpt(mixstate.x, mixstate.y, mixstate.t, mixstate.p, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_LT(reldiff(mixstate.t, c.t), 1e-11);
    double sum = 0.0;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_LT(reldiff(vec(mixstate.y)(i), c.y[i - 1]), 1e-10) << i;
      sum += vec(mixstate.y)(i);
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
  }
}

}  // namespace
}  // namespace corvane
