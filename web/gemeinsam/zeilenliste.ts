// A memo of many lines (Vudari's up to 100000 numbers) as a list that keeps
// only its visible rows in the page, so that it scrolls smoothly. Like the
// desktop's memo it is read-only; a click selects a line, Shift+click a
// range, Ctrl+A every line, and Ctrl+C copies the selected lines.

export class Zeilenliste {
  readonly element: HTMLDivElement;
  private readonly inhalt: HTMLDivElement;
  private zeilen: string[] = [];
  private auswahl: [number, number] | null = null; // first and last selected line
  private anker = 0;
  private zeilenhoehe = 18;
  private gezeichnet = '';

  constructor(name: string) {
    this.element = document.createElement('div');
    this.element.setAttribute('role', 'list');
    this.element.setAttribute('aria-label', name);
    this.element.tabIndex = 0;
    this.element.className = 'zeilenliste';
    this.inhalt = document.createElement('div');
    this.inhalt.className = 'zeilen';
    this.element.append(this.inhalt);
    this.element.addEventListener('scroll', () => this.zeichne());
    this.element.addEventListener('keydown', (e) => this.taste(e));
    this.element.addEventListener('mousedown', (e) => this.klick(e));
    // The copy command while the list has the focus: its selected lines.
    document.addEventListener('copy', (e) => {
      if (document.activeElement !== this.element || !this.auswahl) return;
      e.clipboardData?.setData('text/plain', this.Ausgewaehlt());
      e.preventDefault();
    });
    new ResizeObserver(() => this.zeichne()).observe(this.element);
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

  private neu(): void {
    this.inhalt.style.height = `${this.zeilen.length * this.zeilenhoehe}px`;
    this.gezeichnet = '';
    this.zeichne();
  }

  // The rows in view, one above and below for smooth scrolling.
  private zeichne(): void {
    const h = this.zeilenhoehe;
    const von = Math.max(0, Math.floor(this.element.scrollTop / h) - 1);
    const bis = Math.min(this.zeilen.length, Math.ceil((this.element.scrollTop + this.element.clientHeight) / h) + 1);
    const schluessel = `${von}:${bis}:${this.auswahl?.join(',')}`;
    if (schluessel === this.gezeichnet) return;
    this.gezeichnet = schluessel;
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
    this.gezeichnet = '';
    this.zeichne();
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
