// Long lists that keep only their visible rows in the page, so that they
// scroll smoothly: Vudari's memo of up to 100000 numbers (Zeilenliste) and
// the Lupe's table of the summed numbers (Zeilentabelle). Both draw the
// rows in view, one above and below, when they scroll, change size or get
// new rows.

abstract class Sichtfenster {
  private gezeichnet = '';

  // `box` scrolls; its rows are `zeilenhoehe` CSS pixels high.
  constructor(
    protected readonly box: HTMLElement,
    protected zeilenhoehe: number,
  ) {
    box.addEventListener('scroll', () => this.Zeichne());
    new ResizeObserver(() => this.Zeichne()).observe(box);
  }

  // The rows in view (again only when that range or the selection changed).
  Zeichne(): void {
    const h = this.zeilenhoehe;
    const oben = this.box.scrollTop - this.kopfhoehe();
    const von = Math.max(0, Math.floor(oben / h) - 1);
    const bis = Math.min(this.umfang(), Math.ceil((oben + this.box.clientHeight) / h) + 1);
    const schluessel = `${von}:${bis}:${this.zustand()}`;
    if (schluessel === this.gezeichnet) return;
    this.gezeichnet = schluessel;
    this.zeige(von, Math.max(von, bis));
  }

  // Draws anew after new rows.
  protected neu(): void {
    this.gezeichnet = '';
    this.Zeichne();
  }

  // How many rows there are.
  protected abstract umfang(): number;
  // Rows von … bis-1 into the page.
  protected abstract zeige(von: number, bis: number): void;
  // Above the first row, inside the box (a table's header).
  protected kopfhoehe(): number {
    return 0;
  }
  // What else changes the drawing (the selection).
  protected zustand(): string {
    return '';
  }
}

// A memo of many lines as a list. Like the desktop's memo it is read-only;
// a click selects a line, Shift+click a range, Ctrl+A every line, and Ctrl+C
// copies the selected lines.
export class Zeilenliste extends Sichtfenster {
  readonly element: HTMLDivElement;
  private readonly inhalt: HTMLDivElement;
  private zeilen: string[] = [];
  private auswahl: [number, number] | null = null; // first and last selected line
  private anker = 0;

  constructor(name: string) {
    const element = document.createElement('div');
    super(element, 18);
    this.element = element;
    this.element.setAttribute('role', 'list');
    this.element.setAttribute('aria-label', name);
    this.element.tabIndex = 0;
    this.element.className = 'zeilenliste';
    this.inhalt = document.createElement('div');
    this.inhalt.className = 'zeilen';
    this.element.append(this.inhalt);
    this.element.addEventListener('keydown', (e) => this.taste(e));
    this.element.addEventListener('mousedown', (e) => this.klick(e));
    // The copy command while the list has the focus: its selected lines.
    document.addEventListener('copy', (e) => {
      if (document.activeElement !== this.element || !this.auswahl) return;
      e.clipboardData?.setData('text/plain', this.Ausgewaehlt());
      e.preventDefault();
    });
  }

  // Row height in CSS pixels (from the list's font).
  SetzeZeilenhoehe(px: number): void {
    this.zeilenhoehe = px;
    this.neu();
  }

  Setze(zeilen: string[]): void {
    this.zeilen = zeilen;
    this.auswahl = null;
    this.element.scrollTop = 0;
    this.neu();
  }

  get Anzahl(): number {
    return this.zeilen.length;
  }

  // The selected lines, each ended by a line feed.
  Ausgewaehlt(): string {
    if (!this.auswahl) return '';
    const [a, b] = this.auswahl;
    return this.zeilen
      .slice(a, b + 1)
      .map((z) => z + '\n')
      .join('');
  }

  protected override neu(): void {
    this.inhalt.style.height = `${this.zeilen.length * this.zeilenhoehe}px`;
    super.neu();
  }

  protected umfang(): number {
    return this.zeilen.length;
  }

  protected override zustand(): string {
    return this.auswahl?.join(',') ?? '';
  }

  protected zeige(von: number, bis: number): void {
    const h = this.zeilenhoehe;
    const zeilen: HTMLElement[] = [];
    for (let i = von; i < bis; i++) {
      const z = document.createElement('div');
      z.setAttribute('role', 'listitem');
      z.setAttribute('aria-setsize', String(this.zeilen.length));
      z.setAttribute('aria-posinset', String(i + 1));
      z.className = 'zeile';
      if (this.auswahl && i >= this.auswahl[0] && i <= this.auswahl[1]) z.classList.add('gewaehlt');
      z.style.top = `${i * h}px`;
      z.style.height = `${h}px`;
      z.textContent = this.zeilen[i];
      zeilen.push(z);
    }
    this.inhalt.replaceChildren(...zeilen);
  }

  private waehle(a: number, b: number): void {
    this.auswahl = this.zeilen.length ? [Math.min(a, b), Math.max(a, b)] : null;
    this.Zeichne();
  }

  private klick(e: MouseEvent): void {
    const oben = this.inhalt.getBoundingClientRect().top;
    const skala = this.element.getBoundingClientRect().height / this.element.offsetHeight || 1;
    const i = Math.floor((e.clientY - oben) / skala / this.zeilenhoehe);
    if (i < 0 || i >= this.zeilen.length) return;
    if (e.shiftKey && this.auswahl) this.waehle(this.anker, i);
    else {
      this.anker = i;
      this.waehle(i, i);
    }
  }

  private taste(e: KeyboardEvent): void {
    if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'a') {
      e.preventDefault();
      this.anker = 0;
      this.waehle(0, this.zeilen.length - 1);
    } else if (e.key === 'PageDown' || e.key === 'PageUp') {
      e.preventDefault();
      const seite = Math.max(1, Math.floor(this.element.clientHeight / this.zeilenhoehe) - 1);
      this.element.scrollTop += (e.key === 'PageDown' ? seite : -seite) * this.zeilenhoehe;
    } else if (e.key === 'Home' || e.key === 'End') {
      e.preventDefault();
      this.element.scrollTop = e.key === 'Home' ? 0 : this.element.scrollHeight;
    }
  }
}

// A table of many rows in its scroll box `box`: the header, and the rows in
// view with empty rows of the same height in place of the others; `zeile(i)`
// gives row i's cells when it comes into view. The table tells its number
// of rows (aria-rowcount), each row its place (aria-rowindex).
export class Zeilentabelle extends Sichtfenster {
  private zeilenzahl = 0;

  constructor(
    box: HTMLElement,
    private readonly tabelle: HTMLTableElement,
    kopf: readonly string[],
    private readonly zeile: (i: number) => readonly string[],
  ) {
    super(box, 20);
    const z = tabelle.createTHead().insertRow();
    for (const k of kopf) {
      const zelle = document.createElement('th');
      zelle.scope = 'col';
      zelle.textContent = k;
      z.append(zelle);
    }
    tabelle.setAttribute('aria-rowcount', '1');
  }

  // `anzahl` rows, the list scrolled to its top.
  Setze(anzahl: number): void {
    this.zeilenzahl = anzahl;
    this.tabelle.setAttribute('aria-rowcount', String(anzahl + 1));
    this.box.scrollTop = 0;
    this.neu();
  }

  protected umfang(): number {
    return this.zeilenzahl;
  }

  protected override kopfhoehe(): number {
    return this.tabelle.tHead?.offsetHeight ?? 0;
  }

  protected zeige(von: number, bis: number): void {
    const h = this.zeilenhoehe;
    const rumpf = document.createElement('tbody');
    const abstand = (zeilen: number) => {
      const z = rumpf.insertRow();
      z.setAttribute('aria-hidden', 'true');
      z.style.height = `${zeilen * h}px`;
    };
    if (von > 0) abstand(von);
    for (let i = von; i < bis; i++) {
      const z = rumpf.insertRow();
      z.style.height = `${h}px`;
      z.setAttribute('aria-rowindex', String(i + 2));
      for (const t of this.zeile(i)) z.insertCell().textContent = t;
    }
    if (bis < this.zeilenzahl) abstand(this.zeilenzahl - bis);
    this.tabelle.tBodies[0]?.remove();
    this.tabelle.append(rumpf);
  }
}
