// NRTL and UNIQUAC of actcoef, and the bubble point under both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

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
using testing::samebits;

constexpr double rcal = 1.98721;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double sentinel = -7.25;  // marks gam entries that must stay unwritten

// Acetone (1), methanol (2), water (3) at 25 degrees Celsius: parameters from ChemSep's
// binary tables, coefficients from the open-source Python library thermo 0.6.1, which a
// separate 50-digit decimal evaluation of the textbook equations confirms.
// Matrices row by row: m[i][j] is row i+1, column j+1.
constexpr double amwx[3] = {0.2, 0.3, 0.5};
constexpr double amwnrtlg[3][3] = {{0.0, 118.08064115336158, 814.145852194158},
                                   {296.2440558952131, 0.0, -189.04744618751334},
                                   {1324.9805280750916, 792.8042905350628, 0.0}};
constexpr double amwalpha[3][3] = {{0.0, 0.3003, 0.5663}, {0.3003, 0.0, 0.2999}, {0.5663, 0.2999, 0.0}};
constexpr double amwuqu[3][3] = {{-0.0, 403.8535667958486, 698.8009189446826},
                                 {-84.2366433727813, -0.0, -337.13077402330924},
                                 {-110.38321891430999, 549.297387005696, -0.0}};
constexpr double amwr[3] = {2.5735, 1.4311, 0.92};
constexpr double amwq[3] = {2.336, 1.432, 1.4};
constexpr double amwnrtlgam[3] = {2.0067251321640835, 1.1068330774149513, 1.3959832430002466};
constexpr double amwuniquacgam[3] = {1.9853433343592763, 1.0649736750265393, 1.3319346213411276};

// Copies an n x n matrix given row by row into a record matrix.
template <int N>
void place(double (&dst)[maxcomp * maxcomp], const double (&src)[N][N]) {
  const auto m = mat<maxcomp>(dst);
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j) m(i, j) = src[i - 1][j - 1];
}

void placeamw() {
  place(modelpar.nrtlg, amwnrtlg);
  place(modelpar.nrtlalpha, amwalpha);
  place(modelpar.uqu, amwuqu);
  for (int i = 1; i <= 3; ++i) {
    vec(modelpar.rk)(i) = amwr[i - 1];
    vec(modelpar.qk)(i) = amwq[i - 1];
  }
}

class NrtlUniquac : public ::testing::Test {
 protected:
  double x[maxcomp] = {};
  double gam[maxcomp] = {};

  void SetUp() override {
    testing::resetrecords();
    mixstate.rcal = rcal;
    for (double& g : gam) g = sentinel;
  }

  void setx(std::initializer_list<double> v) {
    int i = 0;
    for (double e : v) x[i++] = e;
  }

  void run(int model, int nc, double t) {
    mixstate.model = model;
    mixstate.nc = nc;
    actcoef(x, t, gam);
  }

  void expectuntouched(int nc) {
    for (int i = nc + 1; i <= maxcomp; ++i) EXPECT_TRUE(samebits(vec(gam)(i), sentinel)) << i;
  }
};

TEST_F(NrtlUniquac, RealTernaryMatchesReference) {
  placeamw();
  setx({amwx[0], amwx[1], amwx[2]});
  for (int model : {liqnrtl, liquniquac}) {
    const double* want = model == liqnrtl ? amwnrtlgam : amwuniquacgam;
    run(model, 3, 25.0);
    for (int i = 1; i <= 3; ++i) EXPECT_LT(reldiff(vec(gam)(i), want[i - 1]), 1e-12) << model << " " << i;
    expectuntouched(3);
  }
}

TEST_F(NrtlUniquac, AllZeroRecord) {
  // NRTL: tau = 0, G = 1, so gam = 1 exactly for any non-negative, not all zero x, even
  // one that does not sum to 1.
  const double xs[][3] = {{0.2, 0.3, 0.5}, {1.0, 0.0, 0.0}, {0.1, 0.1, 0.1}, {0.0, 2.0, 0.5}};
  for (const auto& xr : xs) {
    setx({xr[0], xr[1], xr[2]});
    run(liqnrtl, 3, 25.0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(vec(gam)(i), 1.0) << xr[0] << " " << i;
    expectuntouched(3);
  }
  // Without rcal, RT is 0 and every tau is 0/0.
  mixstate.rcal = 0.0;
  setx({0.2, 0.3, 0.5});
  run(liqnrtl, 3, 25.0);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isnan(vec(gam)(i))) << i;
  // UNIQUAC: q = r = 0 gives SQ = 0 and theta = 0/0, with or without rcal.
  for (double rc : {rcal, 0.0}) {
    mixstate.rcal = rc;
    run(liquniquac, 3, 25.0);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isnan(vec(gam)(i))) << rc << " " << i;
    expectuntouched(3);
  }
}

TEST_F(NrtlUniquac, AllFractionsZeroGiveNaN) {
  placeamw();
  setx({0.0, 0.0, 0.0});
  for (int model : {liqnrtl, liquniquac}) {
    run(model, 3, 25.0);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isnan(vec(gam)(i))) << model << " " << i;
  }
}

// tau and G are formed with RT = TK x rcal as one product and kept in the work arrays;
// the temperature is chosen so that dividing by rcal and by TK in turn differs.
TEST_F(NrtlUniquac, WorkArraysUseOneProductRT) {
  placeamw();
  const auto ng = mat<maxcomp>(modelpar.nrtlg), al = mat<maxcomp>(modelpar.nrtlalpha);
  const auto uq = mat<maxcomp>(modelpar.uqu);
  // Non-zero diagonals and an asymmetric alpha take part like any other element.
  ng(1, 1) = 37.5, ng(3, 3) = -52.25, al(2, 2) = 0.2, al(2, 1) = 0.41;
  uq(1, 1) = 12.5, uq(2, 2) = -30.75;
  const double t = 31.7, tk = t + 273.15, rt = tk * rcal;
  setx({amwx[0], amwx[1], amwx[2]});
  const auto tau = mat<maxcomp>(actwork.tau), gn = mat<maxcomp>(actwork.gnrtl);

  run(liqnrtl, 3, t);
  bool differs = false;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_TRUE(samebits(tau(i, j), ng(i, j) / rt)) << i << j;
      EXPECT_TRUE(samebits(gn(i, j), std::exp(-(al(i, j) * (ng(i, j) / rt))))) << i << j;
      differs = differs || !samebits(ng(i, j) / rt, (ng(i, j) / rcal) / tk);
    }
  EXPECT_TRUE(differs);

  run(liquniquac, 3, t);
  differs = false;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_TRUE(samebits(tau(i, j), std::exp(-(uq(i, j) / rt)))) << i << j;
      differs = differs || !samebits(uq(i, j) / rt, (uq(i, j) / rcal) / tk);
    }
  EXPECT_TRUE(differs);
}

// Binary NRTL with zero diagonals against its two-component form, with alpha(1,2) and
// alpha(2,1) different: each G is formed from its own alpha.
TEST_F(NrtlUniquac, NrtlBinaryClosedForm) {
  const auto ng = mat<maxcomp>(modelpar.nrtlg), al = mat<maxcomp>(modelpar.nrtlalpha);
  ng(1, 2) = 610.5, ng(2, 1) = -140.25, al(1, 2) = 0.3, al(2, 1) = 0.47;
  const double t = 60.0, rt = (t + 273.15) * rcal;
  const double t12 = ng(1, 2) / rt, t21 = ng(2, 1) / rt;
  const double g12 = std::exp(-0.3 * t12), g21 = std::exp(-0.47 * t21);
  const double xs[][2] = {{0.3, 0.7}, {0.9, 0.1}, {0.5, 0.5}, {0.0, 1.0}, {1.0, 0.0}};
  for (const auto& xr : xs) {
    const double x1 = xr[0], x2 = xr[1];
    setx({x1, x2});
    run(liqnrtl, 2, t);
    const double a1 = g21 / (x1 + x2 * g21), b1 = x2 + x1 * g12;
    const double a2 = g12 / (x2 + x1 * g12), b2 = x1 + x2 * g21;
    const double ln1 = x2 * x2 * (t21 * a1 * a1 + t12 * g12 / (b1 * b1));
    const double ln2 = x1 * x1 * (t12 * a2 * a2 + t21 * g21 / (b2 * b2));
    EXPECT_LT(reldiff(vec(gam)(1), std::exp(ln1)), 1e-14) << x1;
    EXPECT_LT(reldiff(vec(gam)(2), std::exp(ln2)), 1e-14) << x1;
    EXPECT_TRUE(std::isfinite(vec(gam)(1)) && std::isfinite(vec(gam)(2))) << x1;
    expectuntouched(2);
  }
}

// One component: ln gam(1) = g(1,1)/RT in NRTL, q(1) u(1,1)/RT in UNIQUAC at x(1) = 1.
TEST_F(NrtlUniquac, SingleComponentLimits) {
  struct row { int model; double x1, e11; };
  const row rows[] = {{liqnrtl, 1.0, 250.0},    {liqnrtl, 0.6, -180.5},    {liqnrtl, 1.0, 0.0},
                      {liquniquac, 1.0, 150.0}, {liquniquac, 1.0, -95.25}, {liquniquac, 1.0, 0.0}};
  const double t = 45.0, rt = (t + 273.15) * rcal;
  vec(modelpar.qk)(1) = amwq[0];
  vec(modelpar.rk)(1) = amwr[0];
  mat<maxcomp>(modelpar.nrtlalpha)(1, 1) = 0.3;
  for (const row& r : rows) {
    mat<maxcomp>(modelpar.nrtlg)(1, 1) = r.e11;
    mat<maxcomp>(modelpar.uqu)(1, 1) = r.e11;
    setx({r.x1});
    run(r.model, 1, t);
    const double want = std::exp(r.model == liqnrtl ? r.e11 / rt : amwq[0] * r.e11 / rt);
    EXPECT_LT(reldiff(vec(gam)(1), want), 4e-15) << r.model << " " << r.e11;
    expectuntouched(1);
  }
}

// UNIQUAC binary with zero diagonals, one component at infinite dilution: the solvent
// gets 1, the solute the finite limit
// ln gam(a) = q(a) (5 ln((r(b) q(a)) / (r(a) q(b))) + 1 - tau(a,b) - ln tau(b,a))
//             + l(a) - (r(a) / r(b)) l(b) + ln(r(a) / r(b)).
TEST_F(NrtlUniquac, UniquacInfiniteDilution) {
  // Acetone (1) and water (2).
  const double q[2] = {amwq[0], amwq[2]}, r[2] = {amwr[0], amwr[2]};
  const double u[2][2] = {{0.0, amwuqu[0][2]}, {amwuqu[2][0], 0.0}};
  place(modelpar.uqu, u);
  for (int i = 1; i <= 2; ++i) vec(modelpar.qk)(i) = q[i - 1], vec(modelpar.rk)(i) = r[i - 1];
  const double t = 25.0, rt = (t + 273.15) * rcal;
  for (int a = 0; a < 2; ++a) {
    const int b = 1 - a;
    x[a] = 0.0, x[b] = 1.0;
    run(liquniquac, 2, t);
    const double la = 5.0 * (r[a] - q[a]) - (r[a] - 1.0), lb = 5.0 * (r[b] - q[b]) - (r[b] - 1.0);
    const double tab = std::exp(-u[a][b] / rt), tba = std::exp(-u[b][a] / rt);
    const double ln = q[a] * (5.0 * std::log((r[b] * q[a]) / (r[a] * q[b])) + 1.0 - tab - std::log(tba)) +
                      la - (r[a] / r[b]) * lb + std::log(r[a] / r[b]);
    EXPECT_LT(reldiff(gam[a], std::exp(ln)), 1e-14) << a;
    EXPECT_LT(std::fabs(gam[b] - 1.0), 4e-16) << a;
  }
}

// A record filled for UNIFAC (ethanol/water groups of the original UNIFAC table as the
// Python library thermo 0.6.1 ships it) and evaluated by UNIQUAC: the first nc group
// entries of qk and rk serve as component q and r, and the group tables have no effect.
TEST_F(NrtlUniquac, UnifacRecordUnderUniquac) {
  const double q[4] = {0.848, 0.54, 1.2, 1.4}, r[4] = {0.9011, 0.6744, 1.0, 0.92};
  const double amn[4][4] = {{0.0, 0.0, 986.5, 1318.0}, {0.0, 0.0, 986.5, 1318.0},
                            {156.4, 156.4, 0.0, 353.5}, {300.0, 300.0, -229.1, 0.0}};
  const double u[2][2] = {{0.0, amwuqu[0][2]}, {amwuqu[2][0], 0.0}};
  setx({0.252, 0.748});

  place(modelpar.uqu, u);
  for (int i = 1; i <= 2; ++i) vec(modelpar.qk)(i) = q[i - 1], vec(modelpar.rk)(i) = r[i - 1];
  run(liquniquac, 2, 25.0);
  const double want[2] = {gam[0], gam[1]};
  EXPECT_TRUE(std::isfinite(want[0]) && std::isfinite(want[1]));

  modelpar.ng = 4;
  const auto nuk = mat<maxgrp>(modelpar.nuk), am = mat<maxgrp>(modelpar.amn);
  for (int k = 1; k <= 4; ++k) {
    vec(modelpar.qk)(k) = q[k - 1], vec(modelpar.rk)(k) = r[k - 1];
    nuk(k, k < 4 ? 1 : 2) = 1.0;
    for (int m = 1; m <= 4; ++m) am(k, m) = amn[k - 1][m - 1];
  }
  run(liquniquac, 2, 25.0);
  EXPECT_TRUE(samebits(gam[0], want[0]));
  EXPECT_TRUE(samebits(gam[1], want[1]));
}

// Every element outside the ranges a model reads, x beyond nc included, is NaN: the
// coefficients stay bit for bit those of the clean record.
TEST_F(NrtlUniquac, ElementsOutsideRangesHaveNoEffect) {
  placeamw();
  setx({amwx[0], amwx[1], amwx[2]});
  double clean[2][3];
  for (int model : {liqnrtl, liquniquac}) {
    run(model, 3, 25.0);
    for (int i = 0; i < 3; ++i) clean[model - liqnrtl][i] = gam[i];
  }

  auto poison = [](double* a, int n) { for (int i = 0; i < n; ++i) a[i] = nan; };
  for (double* p : {modelpar.nrtlg, modelpar.nrtlalpha, modelpar.uqu}) {
    const view<double> m{p, maxcomp};
    for (int j = 1; j <= maxcomp; ++j)
      for (int i = 1; i <= maxcomp; ++i)
        if (i > 3 || j > 3) m(i, j) = nan;
  }
  for (int k = 4; k <= maxgrp; ++k) vec(modelpar.qk)(k) = nan, vec(modelpar.rk)(k) = nan;
  poison(modelpar.nuk, maxgrp * maxcomp);
  poison(modelpar.amn, maxgrp * maxgrp);
  poison(modelpar.bmn, maxgrp * maxgrp);
  poison(modelpar.cmn, maxgrp * maxgrp);
  poison(modelpar.fhsize, maxgrp);
  poison(modelpar.nuasog, maxgrp * maxcomp);
  poison(modelpar.asogm, maxgrp * maxgrp);
  poison(modelpar.asogn, maxgrp * maxgrp);
  modelpar.ng = maxgrp;
  for (int i = 4; i <= maxcomp; ++i) vec(x)(i) = nan;
  poison(mixstate.lambda, maxcomp * maxcomp);
  poison(mixstate.wila, maxcomp * maxcomp);
  poison(mixstate.vliq, maxcomp);
  mixstate.wilmode = wilenergy;

  for (int model : {liqnrtl, liquniquac}) {
    run(model, 3, 25.0);
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(samebits(gam[i], clean[model - liqnrtl][i])) << model << " " << i;
    expectuntouched(3);
  }
  // Each model ignores the other's fields entirely.
  const double ngsave = mat<maxcomp>(modelpar.nrtlg)(1, 2), qsave = modelpar.qk[0];
  mat<maxcomp>(modelpar.nrtlg)(1, 2) = nan;
  mat<maxcomp>(modelpar.nrtlalpha)(2, 3) = nan;
  run(liquniquac, 3, 25.0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(samebits(gam[i], clean[1][i])) << i;
  mat<maxcomp>(modelpar.nrtlg)(1, 2) = ngsave;
  mat<maxcomp>(modelpar.nrtlalpha)(2, 3) = amwalpha[1][2];
  modelpar.qk[0] = nan;
  mat<maxcomp>(modelpar.uqu)(2, 1) = nan;
  run(liqnrtl, 3, 25.0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(samebits(gam[i], clean[0][i])) << i;
  modelpar.qk[0] = qsave;
}

// The same evaluation gives the same bits whatever ran before it, even with the work
// arrays full of NaN, and no evaluation changes the record.
TEST_F(NrtlUniquac, RepeatedEvaluationIsIndependent) {
  // A ten-component set for the runs in between.
  const auto ng = mat<maxcomp>(modelpar.nrtlg), al = mat<maxcomp>(modelpar.nrtlalpha);
  const auto uq = mat<maxcomp>(modelpar.uqu), lambda = mat<maxcomp>(mixstate.lambda);
  double x10[maxcomp];
  for (int i = 1; i <= maxcomp; ++i) {
    vec(x10)(i) = 0.1;
    vec(modelpar.qk)(i) = 1.0 + 0.1 * i;
    vec(modelpar.rk)(i) = 1.2 + 0.15 * i;
    for (int j = 1; j <= maxcomp; ++j) {
      ng(i, j) = 40.0 * i - 25.0 * j;
      al(i, j) = 0.2 + 0.01 * (i + j);
      uq(i, j) = 30.0 * j - 20.0 * i;
      lambda(i, j) = i == j ? 1.0 : 0.5;
    }
  }
  placeamw();
  setx({amwx[0], amwx[1], amwx[2]});
  mixstate.wilmode = wilstored;

  for (int model : {liqnrtl, liquniquac}) {
    std::memset(&actwork, 0xff, sizeof actwork);
    run(model, 3, 25.0);
    const double first[3] = {gam[0], gam[1], gam[2]};
    const double* want = model == liqnrtl ? amwnrtlgam : amwuniquacgam;
    for (int i = 0; i < 3; ++i) EXPECT_LT(reldiff(first[i], want[i]), 1e-12) << model << " " << i;

    const modelparrec before = modelpar;
    double g10[maxcomp];
    for (int other : {liqnrtl, liquniquac, liqwilson, liqideal}) {
      mixstate.model = other;
      mixstate.nc = maxcomp;
      actcoef(x10, 80.0, g10);
    }
    EXPECT_EQ(std::memcmp(&before, &modelpar, sizeof modelpar), 0);
    run(model, 3, 25.0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(samebits(gam[i], first[i])) << model << " " << i;
    std::memset(&actwork, 0xff, sizeof actwork);
    run(model, 3, 25.0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(samebits(gam[i], first[i])) << model << " " << i;
    EXPECT_EQ(std::memcmp(&before, &modelpar, sizeof modelpar), 0);
  }
}

// Bubble point of acetone/methanol/water (0.2, 0.3, 0.5) at 101325 Pa with the Antoine
// constants of Poling et al., The Properties of Gases and Liquids, as the Python library
// thermo 0.6.1 ships them, and the parameters above. The expected t and y come from a
// separate evaluation of the textbook NRTL and UNIQUAC equations in 50-digit decimal
// arithmetic, the bubble point found by bisection on sum x gam Psat = P.
TEST_F(NrtlUniquac, TernaryBubblePoint) {
  struct row { int model; double t; double y[3]; };
  const row rows[] = {
      {liqnrtl, 64.19291104115909,
       {0.5149267432451444, 0.3225441045285881, 0.16252915222626754}},
      {liquniquac, 64.85198476199524,
       {0.5088676047179425, 0.3273204784363801, 0.16381191684567742}}};
  const double vpa[3] = {7.093496979867062, 8.07786697986706, 7.990736979867062};
  const double vpb[3] = {1197.01, 1580.08, 1687.537};
  const double vpc[3] = {228.05999999999997, 239.49999999999997, 230.17};
  placeamw();
  for (const row& r : rows) {
    mixstate.nc = 3;
    mixstate.model = r.model;
    mixstate.vpmode = vpantoine;
    mixstate.p = 101325.0;
    mixstate.t = 70.0;
    for (int i = 1; i <= 3; ++i) {
      vec(mixstate.x)(i) = amwx[i - 1];
      vec(mixstate.vpa)(i) = vpa[i - 1], vec(mixstate.vpb)(i) = vpb[i - 1], vec(mixstate.vpc)(i) = vpc[i - 1];
    }
    std::int32_t ierr = -1;
    bubpt(mixstate.x, mixstate.y, mixstate.t, mixstate.p, ierr);
    ASSERT_EQ(ierr, 0) << r.model;
    EXPECT_LT(std::fabs(mixstate.t - r.t), 1e-9) << r.model;
    double sum = 0.0;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_LT(reldiff(vec(mixstate.y)(i), r.y[i - 1]), 1e-10) << r.model << " " << i;
      sum += vec(mixstate.y)(i);
    }
    EXPECT_LE(std::fabs(sum - 1.0), 1e-12) << r.model;

    // The returned t satisfies the pressure equation with the coefficients at t.
    double g[maxcomp];
    actcoef(mixstate.x, mixstate.t, g);
    double pm = 0.0;
    for (int i = 1; i <= 3; ++i)
      pm += vec(g)(i) * amwx[i - 1] * std::pow(10.0, vpa[i - 1] - vpb[i - 1] / (vpc[i - 1] + mixstate.t));
    EXPECT_LT(std::fabs(pm / 760.0 - 1.0), 1e-12) << r.model;
  }
}

}  // namespace
}  // namespace corvane
