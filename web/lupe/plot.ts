// The Lupe's plots on a <canvas>: title, axes with their labels and ticks,
// a legend, series as lines, steps, points or a band, a logarithmic y axis.
// The series come from the WebAssembly module as the desktop's plot gets
// them; this file only draws. The canvas carries the title and the legend
// as its accessible name, a screen reader reads the table beside it.
import type { Plot } from '@browser/lupe_fassade';

// Round tick steps: 1, 2 or 5 times a power of ten, about `anzahl` of them.
function ticks(von: number, bis: number, anzahl = 6): number[] {
  if (!(bis > von)) return [von];
  const roh = (bis - von) / anzahl;
  const zehn = Math.pow(10, Math.floor(Math.log10(roh)));
  const schritt = [1, 2, 5, 10].map((f) => f * zehn).find((s) => s >= roh) ?? 10 * zehn;
  const t: number[] = [];
  for (let v = Math.ceil(von / schritt) * schritt; v <= bis + schritt * 1e-9; v += schritt) t.push(Math.abs(v) < schritt * 1e-9 ? 0 : v);
  return t;
}

function tickText(v: number, trenner: string): string {
  const a = Math.abs(v);
  const t = a !== 0 && (a >= 1e5 || a < 1e-3) ? v.toExponential(1) : String(Number(v.toPrecision(6)));
  return t.replace('.', trenner);
}

export function ZeichnePlot(leinwand: HTMLCanvasElement, daten: Plot | null, trenner = ','): void {
  const dpr = window.devicePixelRatio || 1;
  const breite = leinwand.clientWidth || 600;
  const hoehe = leinwand.clientHeight || 320;
  leinwand.width = Math.round(breite * dpr);
  leinwand.height = Math.round(hoehe * dpr);
  const g = leinwand.getContext('2d');
  if (!g) return;
  g.setTransform(dpr, 0, 0, dpr, 0, 0);
  g.clearRect(0, 0, breite, hoehe);
  g.fillStyle = '#fff';
  g.fillRect(0, 0, breite, hoehe);
  if (!daten) {
    leinwand.setAttribute('aria-label', 'Diagramm (leer)');
    return;
  }
  leinwand.setAttribute(
    'aria-label',
    `Diagramm: ${daten.titel}; x: ${daten.x}; y: ${daten.y}; Legende: ${daten.reihen.map((r) => r.name).join(', ')}`,
  );
  const yWert = (y: number | null): number | null =>
    y === null || !Number.isFinite(y) ? null : daten.logY ? (y > 0 ? Math.log10(y) : null) : y;

  // The range of all points.
  let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity;
  for (const r of daten.reihen)
    for (let i = 0; i + 1 < r.punkte.length; i += 2) {
      const x = r.punkte[i], y = yWert(r.punkte[i + 1]);
      if (x === null || y === null || !Number.isFinite(x)) continue;
      x0 = Math.min(x0, x); x1 = Math.max(x1, x);
      y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    }
  if (!Number.isFinite(x0)) { x0 = 0; x1 = 1; y0 = 0; y1 = 1; }
  if (x1 === x0) { x0 -= 1; x1 += 1; }
  if (y1 === y0) { y0 -= 1; y1 += 1; }
  const rand = (y1 - y0) * 0.05;
  y0 -= rand; y1 += rand;

  const schrift = 12;
  g.font = `${schrift}px sans-serif`;
  const yTicks = daten.logY ? ticks(Math.floor(y0), Math.ceil(y1)).filter((v) => Number.isInteger(v)) : ticks(y0, y1);
  const yText = (v: number) => (daten.logY ? `1E${v}` : tickText(v, trenner));
  const links = 16 + Math.max(...yTicks.map((v) => g.measureText(yText(v)).width)) + 8;
  const oben = schrift * 2 + 8;
  // The last x label stays inside the canvas.
  const xTicks = ticks(x0, x1);
  const rechts = Math.max(12, g.measureText(tickText(xTicks[xTicks.length - 1], trenner)).width / 2 + 4);
  const unten = schrift * 3 + 10;
  const pb = Math.max(10, breite - links - rechts), ph = Math.max(10, hoehe - oben - unten);
  const px = (x: number) => links + ((x - x0) / (x1 - x0)) * pb;
  const py = (y: number) => oben + ph - ((y - y0) / (y1 - y0)) * ph;

  // Frame, grid and ticks.
  g.strokeStyle = '#ddd';
  g.fillStyle = '#000';
  g.lineWidth = 1;
  g.textAlign = 'right';
  g.textBaseline = 'middle';
  for (const v of yTicks) {
    if (v < y0 || v > y1) continue;
    g.beginPath(); g.moveTo(links, py(v)); g.lineTo(links + pb, py(v)); g.stroke();
    g.fillText(yText(v), links - 4, py(v));
  }
  g.textAlign = 'center';
  g.textBaseline = 'top';
  for (const v of xTicks) {
    g.beginPath(); g.moveTo(px(v), oben); g.lineTo(px(v), oben + ph); g.stroke();
    g.fillText(tickText(v, trenner), px(v), oben + ph + 4);
  }
  g.strokeStyle = '#000';
  g.strokeRect(links, oben, pb, ph);
  g.fillText(daten.x, links + pb / 2, oben + ph + schrift + 10);
  g.save();
  g.translate(12, oben + ph / 2);
  g.rotate(-Math.PI / 2);
  g.textBaseline = 'middle';
  g.fillText(daten.y, 0, 0);
  g.restore();
  g.font = `bold ${schrift + 1}px sans-serif`;
  g.fillText(daten.titel, links + pb / 2, 4);

  // The series, clipped to the plot area.
  g.save();
  g.beginPath();
  g.rect(links, oben, pb, ph);
  g.clip();
  for (const r of daten.reihen) {
    g.strokeStyle = r.farbe;
    g.fillStyle = r.farbe;
    g.lineWidth = 1.5;
    const p: [number, number][] = [];
    for (let i = 0; i + 1 < r.punkte.length; i += 2) {
      const x = r.punkte[i], y = yWert(r.punkte[i + 1]);
      if (x !== null && y !== null) p.push([px(x), py(y)]);
    }
    if (r.art === 'band') {
      if (p.length < 3) continue;
      g.globalAlpha = 0.6;
      g.beginPath();
      p.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
      g.closePath();
      g.fill();
      g.globalAlpha = 1;
    } else if (r.art === 'punkte') {
      for (const [x, y] of p) { g.beginPath(); g.arc(x, y, 2.5, 0, 2 * Math.PI); g.fill(); }
    } else {
      g.beginPath();
      p.forEach(([x, y], i) => {
        if (i === 0) g.moveTo(x, y);
        else {
          if (r.art === 'stufen') g.lineTo(x, p[i - 1][1]);
          g.lineTo(x, y);
        }
      });
      g.stroke();
    }
  }
  g.restore();

  // The legend, top right inside the plot area.
  g.font = `${schrift}px sans-serif`;
  g.textAlign = 'left';
  g.textBaseline = 'middle';
  const lb = Math.max(...daten.reihen.map((r) => g.measureText(r.name).width)) + 34;
  const lx = links + pb - lb - 6, ly = oben + 6;
  g.fillStyle = 'rgba(255,255,255,0.85)';
  g.fillRect(lx, ly, lb, daten.reihen.length * (schrift + 6) + 6);
  g.strokeStyle = '#999';
  g.strokeRect(lx, ly, lb, daten.reihen.length * (schrift + 6) + 6);
  daten.reihen.forEach((r, i) => {
    const y = ly + 6 + i * (schrift + 6) + schrift / 2;
    g.strokeStyle = r.farbe;
    g.fillStyle = r.farbe;
    if (r.art === 'band') g.fillRect(lx + 6, y - 5, 20, 10);
    else if (r.art === 'punkte') { g.beginPath(); g.arc(lx + 16, y, 3, 0, 2 * Math.PI); g.fill(); }
    else { g.lineWidth = 2; g.beginPath(); g.moveTo(lx + 6, y); g.lineTo(lx + 26, y); g.stroke(); }
    g.fillStyle = '#000';
    g.fillText(r.name, lx + 30, y);
  });
}
