// TDidGrid as a page element: a string grid with one fixed row (the column
// headers) and one fixed column (the row headers), editable cells and the
// context menu "Spaltenbreite optimieren" / "Export nach Excel".
//
// As on the desktop: cells are addressed (column, row) from (0, 0) = the
// corner; texts of cells beyond the row or column count are kept and show
// when the grid grows to them. The current cell is always a data cell and
// carries the editor (the string grid's always shown editor): typing
// replaces its text, every keystroke goes into the cell. Arrow keys, Tab,
// Page Up/Down and Ctrl+Home/End move the current cell; with Shift (or by
// dragging the mouse) a range of cells is selected. The right mouse button
// only opens the menu: the current cell stays. Column and row edges in the
// headers are dragged to size them.
//
// Accessibility: role grid with columnheader, rowheader and gridcell, the
// current cell by aria-selected and focus.

export interface DidGridOptionen {
  name: string; // accessible name
  schrift: number; // the grid's font height in pixels
  messschrift: string; // CSS font of the measuring label (the form's font)
  optimieren: () => void; // "Spaltenbreite optimieren"
  exportieren: () => void; // "Export nach Excel"
}

type Zelle = readonly [number, number]; // column, row

const kStandardBreite = 64;
const kRand = 4; // pixels of a header edge that size its column or row
const kLangerDruck = 500; // milliseconds a finger rests for the menu

export class DidGrid {
  readonly element: HTMLElement; // the scrolling frame
  private readonly tabelle: HTMLTableElement;
  private readonly spaltenElemente: HTMLTableColElement[] = [];
  private readonly koerper: HTMLTableSectionElement;
  private readonly editor: HTMLInputElement;
  private readonly menu: HTMLElement;
  private readonly texte = new Map<string, string>();
  private spalten = 0;
  private zeilen = 0;
  private breiten: number[] = [];
  private hoehen: number[] = [];
  private standardHoehe = 24;
  private aktuell: Zelle = [1, 1];
  private anker: Zelle = [1, 1];
  private editorAnfang = ''; // the cell's text when the editor came to it
  private ziehtAuswahl = false;
  private readonly opt: DidGridOptionen;
  private messer: CanvasRenderingContext2D | null = null;

  constructor(opt: DidGridOptionen) {
    this.opt = opt;
    this.element = document.createElement('div');
    this.element.className = 'didgrid';
    this.tabelle = document.createElement('table');
    this.tabelle.setAttribute('role', 'grid');
    this.tabelle.setAttribute('aria-label', opt.name);
    this.tabelle.setAttribute('aria-multiselectable', 'true');
    this.tabelle.style.fontSize = `${opt.schrift}px`;
    const gruppe = document.createElement('colgroup');
    this.tabelle.append(gruppe);
    this.koerper = document.createElement('tbody');
    this.tabelle.append(this.koerper);
    this.element.append(this.tabelle);

    this.editor = document.createElement('input');
    this.editor.type = 'text';
    this.editor.className = 'didgrid-editor';
    this.editor.autocomplete = 'off';
    this.editor.spellcheck = false;
    // Far beyond any number the tables show; a pasted megabyte stops here.
    this.editor.maxLength = 1000;

    // The menu lies over the page, as a desktop's popup menu over the
    // window, neither scaled with the window nor scrolled with the grid.
    this.menu = this.baueMenu();
    document.body.append(this.menu);

    this.SetColCount(5);
    this.SetRowCount(5);
    this.verbinde();
  }

  // ---- The string grid ----

  ColCount(): number {
    return this.spalten;
  }
  RowCount(): number {
    return this.zeilen;
  }
  // The current cell's row (TStringGrid.Row).
  Row(): number {
    return this.aktuell[1];
  }
  Cells(spalte: number, zeile: number): string {
    return this.texte.get(`${spalte},${zeile}`) ?? '';
  }
  SetCells(spalte: number, zeile: number, text: string): void {
    if (spalte < 0 || zeile < 0) throw new RangeError(`Zelle (${spalte}, ${zeile})`);
    if (text) this.texte.set(`${spalte},${zeile}`, text);
    else this.texte.delete(`${spalte},${zeile}`);
    const td = this.td(spalte, zeile);
    if (td) this.zeigeText(td, text);
    if (spalte === this.aktuell[0] && zeile === this.aktuell[1] && this.editor.value !== text) {
      this.editor.value = text;
      this.editorAnfang = text;
    }
  }
  SetColCount(n: number): void {
    n = Math.max(1, n);
    const gruppe = this.tabelle.querySelector('colgroup')!;
    while (this.spaltenElemente.length < n) {
      const c = document.createElement('col');
      gruppe.append(c);
      this.spaltenElemente.push(c);
      this.breiten.push(kStandardBreite);
    }
    while (this.spaltenElemente.length > n) this.spaltenElemente.pop()!.remove();
    this.breiten.length = n;
    this.spalten = n;
    this.breiten.forEach((b, i) => (this.spaltenElemente[i].style.width = `${b}px`));
    for (let r = 0; r < this.koerper.rows.length; r++) this.fuelleZeile(this.koerper.rows[r], r);
    this.pruefeAktuell();
    this.passeBreiteAn();
  }
  SetRowCount(n: number): void {
    n = Math.max(1, n);
    while (this.koerper.rows.length > n) this.koerper.lastElementChild!.remove();
    this.hoehen.length = Math.min(this.hoehen.length, n);
    while (this.koerper.rows.length < n) {
      const r = this.koerper.rows.length;
      const tr = document.createElement('tr');
      tr.setAttribute('role', 'row');
      this.hoehen.push(this.standardHoehe);
      tr.style.height = `${this.standardHoehe}px`;
      this.koerper.append(tr);
      this.fuelleZeile(tr, r);
    }
    this.zeilen = n;
    this.tabelle.setAttribute('aria-rowcount', String(n));
    this.pruefeAktuell();
  }
  ColWidths(spalte: number): number {
    return this.breiten[spalte];
  }
  SetColWidths(spalte: number, breite: number): void {
    this.breiten[spalte] = Math.max(0, Math.round(breite));
    this.spaltenElemente[spalte].style.width = `${this.breiten[spalte]}px`;
    this.passeBreiteAn();
  }
  RowHeights(zeile: number): number {
    return this.hoehen[zeile];
  }
  SetRowHeights(zeile: number, hoehe: number): void {
    this.hoehen[zeile] = Math.max(0, Math.round(hoehe));
    this.koerper.rows[zeile].style.height = `${this.hoehen[zeile]}px`;
  }

  // The column widths as the measuring label sees the widest text (in the
  // form's font, an empty text as one blank), from the column after the
  // first data column on; capped by maxBreite when it is above 0; plus 5.
  OptimiereSpalten(maxBreite = 0): void {
    for (let c = 2; c < this.spalten; c++) {
      let w = 0;
      for (let r = 0; r < this.zeilen; r++) w = Math.max(w, this.miss(this.Cells(c, r)));
      if (maxBreite > 0 && maxBreite < w) w = maxBreite;
      this.SetColWidths(c, w + 5);
    }
  }

  // ---- Building ----

  private td(spalte: number, zeile: number): HTMLTableCellElement | undefined {
    if (spalte >= this.spalten || zeile >= this.zeilen) return undefined;
    return this.koerper.rows[zeile]?.cells[spalte];
  }

  private zeigeText(td: HTMLTableCellElement, text: string): void {
    const span = td.firstElementChild as HTMLElement;
    span.textContent = text;
  }

  // Cells of row r up to the column count, with the texts kept for them.
  private fuelleZeile(tr: HTMLTableRowElement, r: number): void {
    while (tr.cells.length > this.spalten) tr.lastElementChild!.remove();
    while (tr.cells.length < this.spalten) {
      const c = tr.cells.length;
      const fest = r === 0 || c === 0;
      const td = document.createElement(fest ? 'th' : 'td');
      td.setAttribute('role', r === 0 ? 'columnheader' : c === 0 ? 'rowheader' : 'gridcell');
      if (r === 0) td.setAttribute('scope', 'col');
      else if (c === 0) td.setAttribute('scope', 'row');
      if (!fest) {
        td.tabIndex = -1;
        td.setAttribute('aria-selected', 'false');
      }
      td.dataset.spalte = String(c);
      td.dataset.zeile = String(r);
      const span = document.createElement('span');
      span.className = 'text';
      td.append(span);
      tr.append(td);
      this.zeigeText(td, this.Cells(c, r));
    }
  }

  private passeBreiteAn(): void {
    this.tabelle.style.width = `${this.breiten.reduce((a, b) => a + b, 0)}px`;
  }

  private miss(text: string): number {
    if (!this.messer) {
      this.messer = document.createElement('canvas').getContext('2d');
      if (this.messer) this.messer.font = this.opt.messschrift;
    }
    return Math.round(this.messer?.measureText(text || ' ').width ?? 0);
  }

  // ---- The current cell and the selection ----

  // A grid with only fixed cells has no current cell.
  private hatDatenzellen(): boolean {
    return this.spalten > 1 && this.zeilen > 1;
  }

  private pruefeAktuell(): void {
    const [c, r] = this.aktuell;
    const neu: Zelle = [Math.min(Math.max(c, 1), this.spalten - 1), Math.min(Math.max(r, 1), this.zeilen - 1)];
    if (neu[0] !== c || neu[1] !== r || !this.editor.isConnected) this.setzeAktuell(neu, false, false);
    else this.markiere();
  }

  // Moves the current cell (and the editor) to z; with `erweitern` the
  // selection reaches from the anchor to z, else it is z alone.
  private setzeAktuell(z: Zelle, erweitern: boolean, fokus = true): void {
    if (!this.hatDatenzellen()) {
      this.editor.remove();
      return;
    }
    const c = Math.min(Math.max(z[0], 1), this.spalten - 1);
    const r = Math.min(Math.max(z[1], 1), this.zeilen - 1);
    this.aktuell = [c, r];
    if (!erweitern) this.anker = [c, r];
    const td = this.td(c, r)!;
    if (this.editor.parentElement !== td) td.append(this.editor);
    this.editor.value = this.Cells(c, r);
    this.editorAnfang = this.editor.value;
    this.editor.setAttribute('aria-label', `${this.Cells(c, 0) || `Spalte ${c}`}, Zeile ${r}`);
    this.markiere();
    if (fokus) {
      this.editor.focus({ preventScroll: true });
      this.editor.select();
      td.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
  }

  private markiere(): void {
    const [c0, c1] = [Math.min(this.anker[0], this.aktuell[0]), Math.max(this.anker[0], this.aktuell[0])];
    const [r0, r1] = [Math.min(this.anker[1], this.aktuell[1]), Math.max(this.anker[1], this.aktuell[1])];
    for (const td of this.koerper.querySelectorAll<HTMLTableCellElement>('td')) {
      const c = Number(td.dataset.spalte);
      const r = Number(td.dataset.zeile);
      const drin = c >= c0 && c <= c1 && r >= r0 && r <= r1;
      td.setAttribute('aria-selected', drin ? 'true' : 'false');
      td.classList.toggle('aktuell', c === this.aktuell[0] && r === this.aktuell[1]);
    }
  }

  private zelleAus(ziel: EventTarget | null): Zelle | null {
    const td = (ziel as HTMLElement | null)?.closest?.('td,th') as HTMLElement | null;
    if (!td || !this.tabelle.contains(td)) return null;
    return [Number(td.dataset.spalte), Number(td.dataset.zeile)];
  }

  private sichtbareZeilen(): number {
    return Math.max(1, Math.floor(this.element.clientHeight / Math.max(1, this.standardHoehe)) - 1);
  }

  // ---- Events ----

  private verbinde(): void {
    // Every keystroke goes into the cell.
    this.editor.addEventListener('input', () => {
      const [c, r] = this.aktuell;
      if (this.editor.value) this.texte.set(`${c},${r}`, this.editor.value);
      else this.texte.delete(`${c},${r}`);
      this.zeigeText(this.td(c, r)!, this.editor.value);
    });
    this.editor.addEventListener('keydown', (e) => this.taste(e));
    // The editor is the grid's one stop for Tab; a cell focused otherwise
    // (by a screen reader, say) becomes the current cell.
    this.element.addEventListener('focusin', (e) => {
      const z = e.target instanceof HTMLTableCellElement ? this.zelleAus(e.target) : null;
      if (z && z[0] > 0 && z[1] > 0) this.setzeAktuell(z, false);
    });

    this.element.addEventListener('mousedown', (e) => {
      if (this.menu.contains(e.target as Node)) return;
      // The right button only opens the menu: neither focus nor current cell move.
      if (e.button !== 0) {
        if (e.target !== this.editor) e.preventDefault();
        return;
      }
      if (this.ziehe(e)) return;
      const z = this.zelleAus(e.target);
      if (z && z[0] === 0 && z[1] > 0) {
        this.zieheZeile(e, z[1]);
        return;
      }
      if (!z || z[0] === 0 || z[1] === 0) return;
      if (e.target === this.editor && z[0] === this.aktuell[0] && z[1] === this.aktuell[1] && !e.shiftKey) return;
      e.preventDefault();
      this.setzeAktuell(z, e.shiftKey);
      this.ziehtAuswahl = true;
    });
    this.element.addEventListener('mouseover', (e) => {
      if (!this.ziehtAuswahl || (e.buttons & 1) === 0) return;
      const z = this.zelleAus(e.target);
      if (z && z[0] > 0 && z[1] > 0) this.setzeAktuell(z, true);
    });
    window.addEventListener('mouseup', () => (this.ziehtAuswahl = false));
    this.element.addEventListener('mousemove', (e) => {
      const rand = this.randUnter(e);
      this.element.style.cursor = rand ? (rand.spalte ? 'col-resize' : 'row-resize') : '';
    });

    // A long press of a finger opens the menu where it rests, as on a
    // touch screen's desktop; moving the finger scrolls instead.
    let druck: { id: number; x: number; y: number; uhr: number } | null = null;
    let geoeffnet = false;
    const lassLos = () => {
      if (druck) clearTimeout(druck.uhr);
      druck = null;
    };
    this.element.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch' || this.menu.contains(e.target as Node)) return;
      lassLos();
      const { clientX: x, clientY: y, pointerId: id } = e;
      const uhr = window.setTimeout(() => {
        druck = null;
        geoeffnet = true;
        this.zeigeMenu(x, y);
      }, kLangerDruck);
      druck = { id, x, y, uhr };
    });
    // Lifting the finger after the menu opened is no tap on the menu.
    this.element.addEventListener('touchend', (e) => {
      if (geoeffnet) e.preventDefault();
      geoeffnet = false;
    });
    this.element.addEventListener('pointermove', (e) => {
      if (druck?.id === e.pointerId && Math.hypot(e.clientX - druck.x, e.clientY - druck.y) > 10) lassLos();
    });
    for (const art of ['pointerup', 'pointercancel'] as const) this.element.addEventListener(art, lassLos);

    this.element.addEventListener('contextmenu', (e) => {
      if (this.menu.contains(e.target as Node)) return;
      e.preventDefault();
      // From the keyboard (context menu key, Shift+F10): at the current cell.
      if (e.clientX === 0 && e.clientY === 0) this.zeigeMenuBeiZelle();
      else this.zeigeMenu(e.clientX, e.clientY);
    });
  }

  // Keys in the editor: moving, selecting, Escape takes back what was typed.
  private taste(e: KeyboardEvent): void {
    const [c, r] = this.aktuell;
    const ed = this.editor;
    const allesMarkiert = ed.selectionStart === 0 && ed.selectionEnd === ed.value.length;
    let ziel: Zelle | null = null;
    switch (e.key) {
      case 'ArrowUp':
        ziel = [c, r - 1];
        break;
      case 'ArrowDown':
        ziel = [c, r + 1];
        break;
      case 'ArrowLeft':
        if (allesMarkiert || (ed.selectionStart === 0 && ed.selectionEnd === 0)) ziel = [c - 1, r];
        break;
      case 'ArrowRight':
        if (allesMarkiert || (ed.selectionStart === ed.value.length && ed.selectionEnd === ed.value.length))
          ziel = [c + 1, r];
        break;
      case 'PageUp':
        ziel = [c, r - this.sichtbareZeilen()];
        break;
      case 'PageDown':
        ziel = [c, r + this.sichtbareZeilen()];
        break;
      case 'Home':
        if (e.ctrlKey) ziel = [1, 1];
        break;
      case 'End':
        if (e.ctrlKey) ziel = [this.spalten - 1, this.zeilen - 1];
        break;
      case 'Tab': {
        // Tab and Shift+Tab go from cell to cell; past the last (or before
        // the first) cell the focus leaves the grid, as a page expects.
        const breite = this.spalten - 1;
        const index = (r - 1) * breite + (c - 1) + (e.shiftKey ? -1 : 1);
        if (index < 0 || index >= breite * (this.zeilen - 1)) return;
        e.preventDefault();
        this.setzeAktuell([1 + (index % breite), 1 + Math.floor(index / breite)], false);
        return;
      }
      case 'ContextMenu':
      case 'F10':
        // The menu from the keyboard, at the current cell.
        if (e.key === 'F10' && !e.shiftKey) return;
        e.preventDefault();
        this.zeigeMenuBeiZelle();
        return;
      case 'Enter':
        e.preventDefault();
        ed.select();
        this.editorAnfang = ed.value;
        return;
      case 'Escape':
        if (ed.value !== this.editorAnfang) {
          e.preventDefault();
          ed.value = this.editorAnfang;
          ed.dispatchEvent(new Event('input'));
          ed.select();
        }
        return;
      default:
        return;
    }
    if (!ziel) return;
    e.preventDefault();
    this.setzeAktuell(ziel, e.shiftKey);
  }

  // ---- Sizing by the header edges ----

  private randUnter(e: MouseEvent): { spalte: boolean; index: number } | null {
    const z = this.zelleAus(e.target);
    if (!z) return null;
    const td = this.td(z[0], z[1]);
    if (!td) return null;
    const rahmen = td.getBoundingClientRect();
    const faktor = rahmen.width / (td.offsetWidth || 1) || 1;
    // The edge between two header cells, from either side of it.
    const rand = kRand * faktor;
    if (z[1] === 0) {
      if (rahmen.right - e.clientX <= rand) return { spalte: true, index: z[0] };
      if (e.clientX - rahmen.left <= rand && z[0] > 0) return { spalte: true, index: z[0] - 1 };
    }
    if (z[0] === 0) {
      if (rahmen.bottom - e.clientY <= rand) return { spalte: false, index: z[1] };
      if (e.clientY - rahmen.top <= rand && z[1] > 0) return { spalte: false, index: z[1] - 1 };
    }
    return null;
  }

  private ziehe(e: MouseEvent): boolean {
    const rand = this.randUnter(e);
    if (!rand) return false;
    e.preventDefault();
    const faktor = this.element.getBoundingClientRect().width / (this.element.offsetWidth || 1) || 1;
    const start = rand.spalte ? e.clientX : e.clientY;
    const groesse = rand.spalte ? this.ColWidths(rand.index) : this.RowHeights(rand.index);
    const bewege = (m: MouseEvent) => {
      const neu = groesse + ((rand.spalte ? m.clientX : m.clientY) - start) / faktor;
      if (rand.spalte) this.SetColWidths(rand.index, neu);
      else this.SetRowHeights(rand.index, neu);
    };
    const los = () => {
      window.removeEventListener('mousemove', bewege);
      window.removeEventListener('mouseup', los);
    };
    window.addEventListener('mousemove', bewege);
    window.addEventListener('mouseup', los);
    return true;
  }

  // ---- Moving rows by their fixed cell ----

  // A row dragged by its fixed cell and dropped on another row moves there
  // with its texts and height; the rows between close up.
  private zieheZeile(e: MouseEvent, von: number): void {
    e.preventDefault();
    this.element.classList.add('zieht-zeile');
    const los = (m: MouseEvent) => {
      window.removeEventListener('mouseup', los);
      this.element.classList.remove('zieht-zeile');
      const ziel = this.zelleAus(m.target);
      if (ziel && ziel[1] > 0 && ziel[1] !== von) this.VerschiebeZeile(von, ziel[1]);
    };
    window.addEventListener('mouseup', los);
  }

  VerschiebeZeile(von: number, nach: number): void {
    if (von < 1 || nach < 1 || von >= this.zeilen || nach >= this.zeilen || von === nach) return;
    const zeilen: string[][] = [];
    const schritt = von < nach ? 1 : -1;
    for (let r = von; r !== nach + schritt; r += schritt)
      zeilen.push(Array.from({ length: this.spalten }, (_, c) => this.Cells(c, r)));
    const hoehe = this.hoehen[von];
    // The moved row takes its place at `nach`, the others move one step back.
    zeilen.push(zeilen.shift()!);
    for (let i = 0, r = von; r !== nach + schritt; r += schritt, i++) {
      zeilen[i].forEach((t, c) => this.SetCells(c, r, t));
      if (r !== nach) this.SetRowHeights(r, this.hoehen[r + schritt]);
    }
    this.SetRowHeights(nach, hoehe);
    this.setzeAktuell(this.aktuell, false, this.element.contains(document.activeElement));
  }

  // ---- The context menu ----

  private baueMenu(): HTMLElement {
    const menu = document.createElement('div');
    menu.className = 'didgrid-menu';
    menu.setAttribute('role', 'menu');
    menu.setAttribute('aria-label', 'Kontextmenü');
    menu.hidden = true;
    const eintrag = (text: string, aktion: () => void) => {
      const k = document.createElement('div');
      k.setAttribute('role', 'menuitem');
      k.tabIndex = -1;
      k.textContent = text;
      k.addEventListener('click', () => {
        this.schliesseMenu();
        aktion();
      });
      return k;
    };
    const trenner = document.createElement('div');
    trenner.setAttribute('role', 'separator');
    menu.append(
      eintrag('Spaltenbreite optimieren', () => this.opt.optimieren()),
      trenner,
      eintrag('Export nach Excel', () => this.opt.exportieren()),
    );
    menu.addEventListener('keydown', (e) => {
      const punkte = [...menu.querySelectorAll<HTMLElement>('[role="menuitem"]')];
      const i = punkte.indexOf(document.activeElement as HTMLElement);
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        const n = punkte.length;
        punkte[(i + (e.key === 'ArrowDown' ? 1 : n - 1) + n) % n].focus();
      } else if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        (document.activeElement as HTMLElement).click();
      } else if (e.key === 'Escape' || e.key === 'Tab') {
        e.preventDefault();
        this.schliesseMenu();
      }
    });
    menu.addEventListener('mousedown', (e) => e.preventDefault());
    document.addEventListener('mousedown', (e) => {
      if (!menu.hidden && !menu.contains(e.target as Node)) this.schliesseMenu(false);
    });
    return menu;
  }

  private zeigeMenuBeiZelle(): void {
    const ort = this.td(this.aktuell[0], this.aktuell[1])?.getBoundingClientRect();
    this.zeigeMenu((ort?.left ?? 0) + 8, (ort?.top ?? 0) + 8);
  }

  private zeigeMenu(x: number, y: number): void {
    this.menu.hidden = false;
    const { width, height } = this.menu.getBoundingClientRect();
    this.menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
    this.menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
    (this.menu.querySelector('[role="menuitem"]') as HTMLElement).focus();
  }

  private schliesseMenu(zurueck = true): void {
    if (this.menu.hidden) return;
    this.menu.hidden = true;
    if (zurueck && this.editor.isConnected) this.editor.focus({ preventScroll: true });
  }
}
